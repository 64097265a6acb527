// The synthesised sounds are real PCM WAV files among the resources, and
// every one of them is heard through the sound server; without one they are
// silent. Speech queues instead of cutting itself off.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "FaceTestSupport.h"
#include "face/Speaker.h"
#include "tests/gui/ChildProcess.h"
#include "tests/gui/Recorded.h"
#include "resources/RunKeeper.h"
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

// What the sound system said of each sound played, in the order it said it.
class Reports : public Recorded {
public:
    SoundBank::Finished For(const QString& name) {
        return [this, name](bool played) { Add(name + (played ? QStringLiteral(" played") : QStringLiteral(" cut off"))); };
    }
};

// Only guards against a hang: a sound lasts a second at most.
constexpr int kSoundHang = 30000;

// Through the tests' own sound server, as through a desktop's: each sound
// reaches the server and plays to its end, and a burst of clicks, each
// played before the last has ended, is heard whole: every click.
TEST(SoundBank, EverySoundPlaysToItsEndThroughTheSoundServer) {
    SoundBank::Prepare();
    if (!SoundBank::Available()) GTEST_SKIP() << "no sound server here";
    Reports reports;
    QStringList expected;
    for (const QString& name : SoundBank::Names()) {
        ASSERT_TRUE(SoundBank::Play(name, 100, reports.For(name))) << name.toStdString();
        expected << name + QStringLiteral(" played");
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines() == expected; }, kSoundHang)) << reports.Lines().join(QLatin1Char('|')).toStdString();
    }
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(SoundBank::Play(QStringLiteral("Click"), 40, reports.For(QStringLiteral("Click"))));
        expected << QStringLiteral("Click played");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines().size() == expected.size(); }, kSoundHang)) << reports.Lines().size();
    EXPECT_EQ(reports.Lines(), expected);
    // Each is kept where the server read it from, as it was built.
    for (const QString& name : SoundBank::Names()) {
        QFile kept(SoundBank::FilePath(name)), built(SoundBank::ResourcePath(name));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly) && built.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(kept.readAll(), built.readAll()) << name.toStdString();
    }
}

TEST(SoundBank, NothingPlaysAtVolumeZeroOrForAnUnknownName) {
    Reports reports;
    EXPECT_FALSE(SoundBank::Play(QStringLiteral("Click"), 0, reports.For(QStringLiteral("Click"))));
    EXPECT_FALSE(SoundBank::Play(QStringLiteral("Click"), -20, reports.For(QStringLiteral("Click"))));
    EXPECT_FALSE(SoundBank::Play(QStringLiteral("NoSuchSound"), 50, reports.For(QStringLiteral("NoSuchSound"))));
    QCoreApplication::processEvents();
    EXPECT_TRUE(reports.Lines().isEmpty());
}

// A machine with no sound server: a run of its own (with its own connection,
// tried once) finds none, and every sound returns at once unheard.
TEST(SoundBank, WithoutASoundServerEverySoundIsSilent) {
    QTemporaryDir nobody;
    ScopedEnvironment environment;
    environment.Set("PULSE_SERVER", "unix:" + QFile::encodeName(nobody.filePath(QStringLiteral("native"))));
    // Not the sound card itself either, where a machine has one.
    environment.Set("CANBERRA_DRIVER", "pulse");
    RunKeeper run;
    SoundBank::Prepare();
    EXPECT_FALSE(SoundBank::Available());
    for (const QString& name : SoundBank::Names()) EXPECT_FALSE(SoundBank::Play(name, 100)) << name.toStdString();
}

struct VolumeCase {
    int64_t volume;
    const char* point;
    const char* db;
};

// The sound system reads the decibels with the C library's locale.
TEST(SoundBank, VolumeIsWrittenInDecibelsWithTheLocalesPoint) {
    const VolumeCase cases[] = {{100, ".", "0.00"},   {150, ".", "0.00"},  {50, ".", "-6.02"},
                                {50, ",", "-6,02"},   {10, ",", "-20,00"}, {1, ".", "-40.00"}};
    for (const VolumeCase& c : cases)
        EXPECT_EQ(SoundBank::VolumeDb(c.volume, c.point), c.db) << c.volume << " with " << c.point;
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
