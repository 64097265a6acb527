// The synthesised sounds are real PCM WAV files among the resources, and
// every one of them is heard through the sound server; without one they are
// silent. Speech queues instead of cutting itself off.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "FaceTestSupport.h"
#include "face/Speaker.h"
#include "tests/gui/ChildProcess.h"
#include "tests/gui/Recorded.h"
#include "tests/gui/StandInServers.h"
#include "tests/core/KeyPress.h"
#include "engine/SettingsVars.h"
#include "engine/GlobalMethods.h"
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
        return [this, name](bool played) { Add(name + (played ? QStringLiteral(" played") : QStringLiteral(" not played"))); };
    }
    // The last few, for a failure's report.
    std::string Last() const {
        const QStringList lines = Lines();
        return lines.mid(std::max<qsizetype>(0, lines.size() - 10)).join(QLatin1Char('|')).toStdString();
    }
    QStringList Sorted() const {
        QStringList lines = Lines();
        lines.sort();
        return lines;
    }
};

// Only guards against a hang: a sound lasts a second at most.
constexpr int kSoundHang = 30000;

// Through the tests' own sound server, as through a desktop's: each sound
// reaches the server and plays to its end, and a burst of clicks, each
// played before the last has ended, is heard whole: every click.
TEST(SoundBank, EverySoundPlaysToItsEndThroughTheSoundServer) {
    if (!TestServerUp(kSoundServerUp)) GTEST_SKIP() << "the test command started no sound server";
    SoundBank::Prepare();
    ASSERT_TRUE(QTest::qWaitFor([] { return SoundBank::Available(); }, kSoundHang)) << "the sound server is there";
    Reports reports;
    QStringList expected;
    for (const QString& name : SoundBank::Names()) {
        ASSERT_TRUE(SoundBank::Play(name, 100, reports.For(name))) << name.toStdString();
        expected << name + QStringLiteral(" played");
        ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines() == expected; }, kSoundHang)) << reports.Last();
    }
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(SoundBank::Play(QStringLiteral("Click"), 40, reports.For(QStringLiteral("Click"))));
        expected << QStringLiteral("Click played");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines().size() == expected.size(); }, kSoundHang)) << reports.Lines().size();
    EXPECT_EQ(reports.Lines(), expected);
    // Each is kept where the sound system read it from, as it was built.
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

// A machine with no sound server: a run of its own finds none, and every
// sound is taken at once and never heard.
TEST(SoundBank, WithoutASoundServerEverySoundIsSilent) {
    QTemporaryDir nobody;
    ScopedEnvironment environment;
    environment.Set("PULSE_SERVER", "unix:" + QFile::encodeName(nobody.filePath(QStringLiteral("native"))));
    // Not the sound card itself either, where a machine has one.
    environment.Set("CANBERRA_DRIVER", "pulse");
    RunKeeper run;
    Reports reports;
    QStringList expected;
    for (const QString& name : SoundBank::Names()) {
        EXPECT_TRUE(SoundBank::Play(name, 100, reports.For(name))) << name.toStdString();
        expected << name + QStringLiteral(" not played");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines().size() == expected.size(); }, kSoundHang)) << reports.Lines().size();
    EXPECT_EQ(reports.Lines(), expected);
    EXPECT_FALSE(SoundBank::Available());
}

// A run of its own whose sound server is reached through `between`, at a
// path of the test's, with no session bus that could tell it a server came
// back: what a desktop without one has.
class SoundServerBetween : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestServerUp(kSoundServerUp)) GTEST_SKIP() << "the test command started no sound server";
        upstream = qEnvironmentVariable("PULSE_SERVER");
        ASSERT_TRUE(upstream.startsWith(QLatin1String("unix:"))) << upstream.toStdString();
        upstream = upstream.mid(5);
        between = std::make_unique<ServerBetween>(upstream);
        environment.Set("PULSE_SERVER", "unix:" + QFile::encodeName(Path()));
        environment.Set("CANBERRA_DRIVER", "pulse");
        // Shared memory goes past the bytes passed on, as file descriptors.
        QFile config(folder.filePath(QStringLiteral("client.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write("autospawn = no\nenable-shm = no\nenable-memfd = no\n");
        config.close();
        environment.Set("PULSE_CLIENTCONFIG", QFile::encodeName(config.fileName()));
        environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(folder.filePath(QStringLiteral("no-bus"))));
        run = std::make_unique<RunKeeper>();
    }
    void TearDown() override {
        // The sound thread is let go while nothing holds it up.
        if (between) between->Flow();
        run.reset();
    }
    QString Path() const { return folder.filePath(QStringLiteral("native")); }

    // Plays a click after each report until one is heard.
    bool ClickUntilHeard() {
        const qsizetype before = reports.Lines().count(QStringLiteral("Click played"));
        qsizetype asked = reports.Lines().size();
        return QTest::qWaitFor(
            [&] {
                const QStringList lines = reports.Lines();
                if (lines.count(QStringLiteral("Click played")) > before) return true;
                if (lines.size() == asked) {
                    EXPECT_TRUE(SoundBank::Play(QStringLiteral("Click"), 40, reports.For(QStringLiteral("Click"))));
                    ++asked;
                }
                return false;
            },
            kSoundHang);
    }

    QTemporaryDir folder;
    QString upstream;  // the tests' own sound server
    ScopedEnvironment environment;
    std::unique_ptr<ServerBetween> between;
    std::unique_ptr<RunKeeper> run;
    Reports reports;
};

// A stalled server: the sounds asked for meanwhile belong to keys long gone
// by the time it answers, and are dropped; the one it already had in hand
// plays.
TEST_F(SoundServerBetween, SoundsThatCameTooLateForTheirKeyAreDropped) {
    ASSERT_TRUE(between->Listen(Path()));
    // Stalled while the connection is made.
    between->Hold();
    SoundBank::Prepare();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(SoundBank::Play(QStringLiteral("Click"), 40, reports.For(QStringLiteral("Click"))));
    QTest::qWait(static_cast<int>(4 * SoundBank::kLate.count()));
    between->Flow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines().size() == 3; }, kSoundHang)) << reports.Lines().size();
    EXPECT_EQ(reports.Lines(), QStringList(3, QStringLiteral("Click not played")));
    ASSERT_TRUE(QTest::qWaitFor([] { return SoundBank::Available(); }, kSoundHang));

    // Stalled mid-run, with a sound in its hands.
    between->Hold();
    ASSERT_TRUE(SoundBank::Play(QStringLiteral("Glass"), 40, reports.For(QStringLiteral("Glass"))));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(SoundBank::Play(QStringLiteral("Click"), 40, reports.For(QStringLiteral("Click"))));
    QTest::qWait(static_cast<int>(4 * SoundBank::kLate.count()));
    between->Flow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines().size() == 7; }, kSoundHang)) << reports.Lines().size();
    QStringList expected = QStringList(6, QStringLiteral("Click not played")) << QStringLiteral("Glass played");
    EXPECT_EQ(reports.Sorted(), expected);

    // And a key after it is heard again.
    EXPECT_TRUE(ClickUntilHeard()) << reports.Last();
}

// No server at first, then one; then it dies and another takes its place.
// The sounds come back each time at a later key, with no session bus.
TEST_F(SoundServerBetween, ASoundServerThatComesLaterOrAgainIsHeard) {
    SoundBank::Prepare();
    ASSERT_TRUE(SoundBank::Play(QStringLiteral("Click"), 40, reports.For(QStringLiteral("Click"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines().size() == 1; }, kSoundHang));
    EXPECT_EQ(reports.Lines(), QStringList({QStringLiteral("Click not played")}));

    ASSERT_TRUE(between->Listen(Path()));
    EXPECT_TRUE(ClickUntilHeard()) << reports.Last();

    between->Cut();
    const qsizetype heard = reports.Lines().size();
    ASSERT_TRUE(SoundBank::Play(QStringLiteral("Click"), 40, reports.For(QStringLiteral("Click"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines().size() == heard + 1; }, kSoundHang));
    EXPECT_EQ(reports.Lines().last(), QStringLiteral("Click not played"));
    between = std::make_unique<ServerBetween>(upstream);
    ASSERT_TRUE(between->Listen(Path()));
    EXPECT_TRUE(ClickUntilHeard()) << reports.Last();
}

// A run of its own whose sound server takes the connection and never
// answers, so that its sound thread is held up connecting. At the end the
// server lets go first, so that the thread ends with the run.
struct HeldUpSoundThread {
    QTemporaryDir folder;
    SilentServer silent{folder.filePath(QStringLiteral("native"))};
    ScopedEnvironment environment;
    std::optional<RunKeeper> run;

    ~HeldUpSoundThread() {
        silent.Close();
        run.reset();
    }
    // Whether the sound thread came and waits for the server.
    bool Start() {
        if (!silent.Listening()) return false;
        environment.Set("PULSE_SERVER", "unix:" + QFile::encodeName(folder.filePath(QStringLiteral("native"))));
        environment.Set("CANBERRA_DRIVER", "pulse");
        run.emplace();
        SoundBank::Prepare();
        return QTest::qWaitFor([&] { return silent.CallerWaiting(); }, kSoundHang);
    }
};

// A sound server that takes the connection and never answers: keys go on,
// each on the display at once, while the program still waits for it.
TEST_F(FaceTest, KeysNeverWaitForASoundServerThatNeverAnswers) {
    HeldUpSoundThread held;
    ASSERT_TRUE(held.Start()) << "the sound thread connects";

    Settings_Vars::bClickSnd = true;
    for (const char* key : {"7", "8"}) {
        KeyPress::press(key);
        for (int64_t code : {0, 1, 2, 3, 4, 5, 6, -1}) Global_Methods::PlaySound(code);
    }
    EXPECT_TRUE(OnDisplay("d07"));
    EXPECT_TRUE(OnDisplay("d08"));
    EXPECT_TRUE(held.silent.CallerWaiting()) << "the keys came while the server had still not answered";
}

// While a sound server that never answers holds the sound thread up, the
// sounds of a few keys' presses and releases wait for it and the rest are
// refused at once: a flood of keys piles up nothing. Only the sounds taken
// are ever told how they ended.
TEST(SoundBank, WhileTheSoundThreadIsHeldUpOnlyAFewSoundsWait) {
    const QString click = QStringLiteral("Click");
    // Made before the run, so that it outlives the sound thread that tells it.
    Reports reports;
    HeldUpSoundThread held;
    ASSERT_TRUE(held.Start()) << "the sound thread connects";

    int taken = 0;
    for (int i = 0; i < 100; ++i) taken += SoundBank::Play(click, 40, reports.For(click)) ? 1 : 0;
    ASSERT_TRUE(held.silent.CallerWaiting()) << "every sound was asked for while the thread was held up";
    EXPECT_EQ(taken, static_cast<int>(SoundBank::kMaxWaiting));

    // Let go, the thread drops what waited.
    held.silent.Close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.Lines().size() >= taken; }, kSoundHang)) << reports.Lines().size();
    EXPECT_EQ(reports.Lines(), QStringList(taken, QStringLiteral("Click not played")));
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
