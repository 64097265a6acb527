// The synthesised sounds are real PCM WAV files among the resources; playing
// them never blocks or fails, audio or not; speech queues instead of cutting
// itself off.

#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>

#include "FaceTestSupport.h"
#include "face/Speaker.h"
#include "resources/SoundBank.h"

namespace {

uint32_t Le32(const QByteArray& b, int at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Le16(const QByteArray& b, int at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

class SoundFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundFileTest, IsAShortAudibleMonoPcmWav) {
    QFile file(SoundBank::ResourcePath(QString::fromLatin1(GetParam())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray b = file.readAll();
    ASSERT_GE(b.size(), 44);
    EXPECT_EQ(b.left(4), "RIFF");
    EXPECT_EQ(b.mid(8, 4), "WAVE");
    EXPECT_EQ(b.mid(12, 4), "fmt ");
    EXPECT_EQ(Le16(b, 20), 1) << "PCM";
    EXPECT_EQ(Le16(b, 22), 1) << "mono";
    EXPECT_EQ(Le32(b, 24), 44100u);
    EXPECT_EQ(Le16(b, 34), 16);
    EXPECT_EQ(b.mid(36, 4), "data");
    const uint32_t bytes = Le32(b, 40);
    ASSERT_EQ(static_cast<qsizetype>(bytes) + 44, b.size());
    EXPECT_EQ(Le32(b, 4), bytes + 36);
    const double seconds = bytes / 2.0 / 44100.0;
    EXPECT_GT(seconds, 0.01);
    EXPECT_LT(seconds, 1.5);
    int peak = 0;
    for (int i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(static_cast<int16_t>(Le16(b, i))));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_LT(peak, 32767) << "never clipped";
    // Starts and ends quietly, so the sound adds no click of its own.
    EXPECT_LT(std::abs(static_cast<int16_t>(Le16(b, 44))), 2000);
    EXPECT_LT(std::abs(static_cast<int16_t>(Le16(b, b.size() - 2))), 2000);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFileTest,
                         ::testing::Values("Click", "ClickUp", "Error", "Glass", "RunStop", "StaplerDown", "Swift",
                                           "TypeReturn"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SoundBank, PlayingNeverBlocksAndOpensEachSoundOnce) {
    for (const QString& name : SoundBank::Names()) {
        SoundBank::Play(name, 150);  // held to 100
        SoundBank::Play(name, -20);  // held to 0
    }
    SoundBank::Play("NoSuchSound", 50);
    EXPECT_EQ(SoundBank::Effect("NoSuchSound"), nullptr);
    if (!SoundBank::AudioAvailable()) {
        EXPECT_EQ(SoundBank::Effect("Click"), nullptr) << "silent without an audio output";
    } else {
        for (const QString& name : SoundBank::Names()) {
            QSoundEffect* effect = SoundBank::Effect(name);
            ASSERT_NE(effect, nullptr) << name.toStdString();
            EXPECT_EQ(SoundBank::Effect(name), effect) << name.toStdString();
            // Play came back with its sound still to be heard: a key click
            // never waits for the sound to end, nor for it to load.
            EXPECT_TRUE(effect->isPlaying()) << name.toStdString();
            EXPECT_FLOAT_EQ(effect->volume(), 0.0f) << name.toStdString();
        }
    }
}

// ---- the speech queue ----------------------------------------------------------

class SpeechQueueTest : public ::testing::Test {
protected:
    QStringList said;
    SpeechQueue queue{[this](const QString& p) { said << p; }};
};

TEST_F(SpeechQueueTest, PhrasesWaitForThePreviousOneToFinish) {
    queue.Enqueue("one");
    queue.Enqueue("two");
    queue.Enqueue("three");
    EXPECT_EQ(said, QStringList({"one"}));
    // A Ready left over from before the engine started "one" sends nothing.
    queue.OnEngine(SpeechQueue::Engine::Ready);
    EXPECT_EQ(said.size(), 1);
    queue.OnEngine(SpeechQueue::Engine::Speaking);
    queue.Enqueue("four");
    EXPECT_EQ(said.size(), 1);
    queue.OnEngine(SpeechQueue::Engine::Ready);
    EXPECT_EQ(said, QStringList({"one", "two"}));
    queue.OnEngine(SpeechQueue::Engine::Speaking);
    queue.OnEngine(SpeechQueue::Engine::Ready);
    queue.OnEngine(SpeechQueue::Engine::Speaking);
    queue.OnEngine(SpeechQueue::Engine::Ready);
    EXPECT_EQ(said, QStringList({"one", "two", "three", "four"}));
    EXPECT_EQ(queue.Waiting(), 0u);
}

TEST_F(SpeechQueueTest, AStalledPhraseDoesNotHoldUpTheRest) {
    queue.Enqueue("one");
    queue.Enqueue("two");
    queue.OnStall();
    EXPECT_EQ(said, QStringList({"one", "two"}));
}

TEST_F(SpeechQueueTest, ABrokenEngineDropsEverythingQuietly) {
    queue.OnEngine(SpeechQueue::Engine::Speaking);
    queue.Enqueue("one");
    queue.OnEngine(SpeechQueue::Engine::Broken);
    queue.Enqueue("two");
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(queue.Waiting(), 0u);
}

TEST_F(SpeechQueueTest, EmptyPhrasesAreSkippedAndTheQueueIsBounded) {
    queue.Enqueue("   ");
    EXPECT_TRUE(said.isEmpty());
    queue.OnEngine(SpeechQueue::Engine::Speaking);
    for (int i = 0; i < 500; ++i) queue.Enqueue(QString::number(i));
    EXPECT_EQ(queue.Waiting(), SpeechQueue::kMaxWaiting);
}

}  // namespace
