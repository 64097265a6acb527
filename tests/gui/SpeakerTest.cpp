// Speech through the desktop's speech service: every phrase in turn, and
// when the service cannot be reached, the user is told why, once. A scripted
// engine stands in for the service where its failures and delays are to be
// chosen; the last tests speak for real through the service.

#include <QMessageBox>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include "FaceTestSupport.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "face/FacePort.h"
#include "face/Speaker.h"
#include "tests/core/KeyPress.h"
#include "tests/gui/ChildProcess.h"
#include "tests/gui/Recorded.h"
#include "tests/gui/StandInServers.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

// AtFirstPhrase fails on every connection; OnceAtFirstPhrase only on the
// first, as a service that was restarted.
enum class Fails { Never, AtOpening, AtFirstPhrase, OnceAtFirstPhrase };

// What the scripted engine was given.
using Said = Recorded;

// Speaks each phrase at once, or fails as it was told to. Opening first
// waits for `opened` to be let through, where a test holds it.
class ScriptedEngine : public SpeechEngine {
public:
    ScriptedEngine(Fails fails, std::shared_ptr<Said> said, std::shared_ptr<QSemaphore> opened)
        : fails_(fails), said_(std::move(said)), opened_(std::move(opened)) {}

    std::string Open(Report report) override {
        if (opened_) opened_->acquire();
        report_ = std::move(report);
        return fails_ == Fails::AtOpening ? "the service cannot be reached" : "";
    }
    bool Say(const std::string& phrase) override {
        said_->Add(QString::fromStdString(phrase));
        if (fails_ == Fails::AtFirstPhrase || fails_ == Fails::OnceAtFirstPhrase) return false;
        report_(State::Speaking, {});
        report_(State::Ready, {});
        return true;
    }

private:
    Fails fails_;
    std::shared_ptr<Said> said_;
    std::shared_ptr<QSemaphore> opened_;
    Report report_;
};

SpeechEngineMaker Scripted(Fails fails, std::shared_ptr<Said> said, std::shared_ptr<QSemaphore> opened = {}) {
    auto made = std::make_shared<int>(0);
    return [=] {
        const bool again = (*made)++ > 0;
        return std::make_unique<ScriptedEngine>(again && fails == Fails::OnceAtFirstPhrase ? Fails::Never : fails, said,
                                                opened);
    };
}

// Only guards against a hang: every wait below ends as soon as its
// condition holds.
constexpr int kHang = 30000;
// The same for the real speech service, which may be slow to start.
constexpr int kServiceHang = 120000;

struct EngineCase {
    const char* name;
    Fails fails;
    QStringList said;  // every phrase the engine was given, in order
    QString told;      // what the user is told of; empty: nothing
};

const EngineCase kEngineCases[] = {
    {"Speaks", Fails::Never, {"one", "two", "three"}, {}},
    {"CannotBeReached", Fails::AtOpening, {}, "the service cannot be reached"},
    // Connected to again, once, and the phrase sent again.
    {"StopsAnsweringAtItsFirstPhrase", Fails::AtFirstPhrase, {"one", "one"}, "went away"},
    {"ComesBackAfterItWentAway", Fails::OnceAtFirstPhrase, {"one", "one", "two", "three"}, {}},
};

class SpeakerEngines : public ::testing::TestWithParam<EngineCase> {};

TEST_P(SpeakerEngines, SpeaksEveryPhraseInTurnOrSaysWhyOnce) {
    const EngineCase& c = GetParam();
    auto said = std::make_shared<Said>();
    QStringList told;
    Speaker speaker(Scripted(c.fails, said));
    QObject::connect(&speaker, &Speaker::Unavailable, [&told](const QString& why) { told << why; });

    speaker.Speak(QStringLiteral("one"));
    speaker.Speak(QStringLiteral("two"));
    if (c.told.isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return said->Lines().size() == c.said.size() - 1; }, kHang)) << said->Lines().size();
        speaker.Speak(QStringLiteral("three"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return said->Lines() == c.said; }, kHang)) << said->Lines().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(speaker.Ready());
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() == 1; }, kHang)) << told.size();
    speaker.Speak(QStringLiteral("three"));
    QCoreApplication::processEvents();
    EXPECT_EQ(said->Lines(), c.said);
    ASSERT_EQ(told.size(), 1) << "told once, however much was to be said";
    EXPECT_TRUE(told[0].startsWith(QLatin1String("Spoken feedback is not available"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(c.told)) << told[0].toStdString();
    EXPECT_FALSE(speaker.Ready());
}

INSTANTIATE_TEST_SUITE_P(Machines, SpeakerEngines, ::testing::ValuesIn(kEngineCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* address;
    bool installed;
    QStringList has;
    QStringList hasNot;
};

// The service's own reason always; the address it was looked for at when
// one was named; what to install only to a user who lacks it.
TEST(SpeechUnavailableText, NamesTheReasonTheAddressAndOnlyTheRemedyThatApplies) {
    const QString install = QStringLiteral("speech-dispatcher-espeak-ng");
    const TextCase cases[] = {
        {"NotInstalled", "", false, {"Connection refused", install, "sound server"}, {"SPEECHD_ADDRESS"}},
        {"InstalledWrongAddress",
         "unix_socket:/run/nobody/speechd.sock",
         true,
         {"Connection refused", "SPEECHD_ADDRESS=unix_socket:/run/nobody/speechd.sock", "sound server"},
         {install}},
        {"InstalledNotStarting", "", true, {"Connection refused", "speech-dispatcher can start"}, {install, "SPEECHD_ADDRESS"}},
        {"NotInstalledWithAnAddress", "unix_socket:/x", false, {"SPEECHD_ADDRESS=unix_socket:/x", install}, {}},
    };
    for (const TextCase& c : cases) {
        const QString text = SpeechUnavailableText(QStringLiteral("Connection refused"), QLatin1String(c.address), c.installed);
        for (const QString& part : c.has) EXPECT_TRUE(text.contains(part)) << c.name << ": " << text.toStdString();
        for (const QString& part : c.hasNot) EXPECT_FALSE(text.contains(part)) << c.name << ": " << text.toStdString();
    }
    EXPECT_TRUE(SpeechUnavailableText({}, {}, true).contains(QLatin1String("without giving a reason")));
}

QList<QMessageBox*> VisibleBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
    return boxes;
}

// Nothing went wrong with a calculation: the calculator's error report (its
// tape row, sound and error flag) stays out of it, and the key goes on.
TEST_F(FaceTest, NoEngineThatSpeaksIsAPlainInformationShownOnce) {
    FacePort port(*face, Scripted(Fails::AtOpening, std::make_shared<Said>()));
    port.Speak("Present Value");
    port.Speak("Future Value");
    ASSERT_TRUE(QTest::qWaitFor([&] { return VisibleBoxes().size() == 1; }, kHang)) << VisibleBoxes().size();
    port.Speak("Interest rate");
    QCoreApplication::processEvents();

    const QList<QMessageBox*> boxes = VisibleBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->icon(), QMessageBox::Information);
    EXPECT_TRUE(boxes[0]->text().contains(QLatin1String("the service cannot be reached")));
    EXPECT_FALSE(Global_Variables::bError);
    delete boxes[0];
}

// The speech service may take a second to answer while it starts. A key
// pressed meanwhile is on the display at once, and its phrase is said once
// the service is there. Sounds through the same port never wait either.
TEST_F(FaceTest, KeysNeverWaitForTheSpeechServiceToAnswer) {
    auto said = std::make_shared<Said>();
    auto opened = std::make_shared<QSemaphore>();
    face->UsePort(std::make_unique<FacePort>(*face, Scripted(Fails::Never, said, opened)));
    Settings_Vars::bSpeak = true;
    face->port().PrepareSpeech();

    KeyPress::press("7");
    for (int64_t code : {0, 1, 2, 3, 4, 5, 6, -1}) Global_Methods::PlaySound(code);
    EXPECT_TRUE(OnDisplay("d07")) << "the key's display, before the service answers";
    EXPECT_TRUE(said->Lines().isEmpty());
    EXPECT_FALSE(face->port().SpeakerInUse()->Ready());

    opened->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return said->Lines() == QStringList({"7"}); }, kHang)) << said->Lines().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(face->port().SpeakerInUse()->Ready());
}

// A speaker may go while its engine is still connecting: it waits a moment
// for the engine, which goes with it, and the thread ends before the
// speaker does.
TEST(Speaker, GoesWhileItsEngineIsConnecting) {
    auto said = std::make_shared<Said>();
    auto opened = std::make_shared<QSemaphore>();
    auto speaker = std::make_unique<Speaker>(Scripted(Fails::Never, said, opened));
    speaker->Speak(QStringLiteral("one"));
    // Lets the engine connect while the speaker, most likely, already waits.
    std::thread service([opened] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        opened->release();
    });
    speaker.reset();
    service.join();
    EXPECT_TRUE(said->Lines().isEmpty()) << "nothing is started once the speaker goes";
}

// An engine still connecting when the wait runs out is left behind; when
// the service answers at last, it says nothing and tells nobody, for the
// speaker it would tell is gone.
class Watched : public ScriptedEngine {
public:
    struct Seen {
        std::atomic<bool> connecting = false;
        std::atomic<bool> gone = false;
    };
    Watched(std::shared_ptr<Said> said, std::shared_ptr<QSemaphore> opened, std::shared_ptr<Seen> seen)
        : ScriptedEngine(Fails::Never, std::move(said), std::move(opened)), seen_(std::move(seen)) {}
    ~Watched() override { seen_->gone = true; }
    std::string Open(Report report) override {
        seen_->connecting = true;
        return ScriptedEngine::Open(std::move(report));
    }

private:
    std::shared_ptr<Seen> seen_;
};

TEST(Speaker, AnEngineLeftBehindConnectingEndsQuietly) {
    auto said = std::make_shared<Said>();
    auto opened = std::make_shared<QSemaphore>();
    auto seen = std::make_shared<Watched::Seen>();
    auto speaker = std::make_unique<Speaker>([=] { return std::make_unique<Watched>(said, opened, seen); });
    bool told = false;
    QObject::connect(speaker.get(), &Speaker::Unavailable, [&told] { told = true; });
    speaker->Speak(QStringLiteral("one"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen->connecting.load(); }, kHang));
    speaker.reset();  // waits its moment, and leaves the engine behind
    EXPECT_FALSE(seen->gone);
    opened->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen->gone.load(); }, kHang));
    QCoreApplication::processEvents();
    EXPECT_TRUE(said->Lines().isEmpty());
    EXPECT_FALSE(told);
}

// What a speaker through the machine's speech service does, state by state,
// with how many phrases still wait at each.
struct Heard {
    QList<QPair<SpeechEngine::State, size_t>> states;
    QStringList told;

    explicit Heard(Speaker& speaker) {
        QObject::connect(&speaker, &Speaker::EngineState, [this, &speaker](SpeechEngine::State s) {
            states << qMakePair(s, speaker.Waiting());
        });
        QObject::connect(&speaker, &Speaker::Unavailable, [this](const QString& why) { told << why; });
    }
};

// Through the desktop's speech service (the test command starts one of its
// own), each phrase in turn, begun and ended, the later ones waiting
// meanwhile.
TEST(RealSpeech, TheSpeechServiceSaysEachPhraseInTurn) {
    if (!TestServerUp(kSpeechServiceUp)) GTEST_SKIP() << "the test command started no speech service";
    Speaker speaker;
    Heard heard(speaker);
    for (const char* phrase : {"1", "ENTER", "Weighted mean"}) speaker.Speak(QLatin1String(phrase));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.states.size() >= 6 || !heard.told.isEmpty(); }, kServiceHang));
    ASSERT_TRUE(heard.told.isEmpty()) << heard.told[0].toStdString();

    using S = SpeechEngine::State;
    const QList<QPair<S, size_t>> inTurn = {{S::Speaking, 2}, {S::Ready, 2}, {S::Speaking, 1},
                                           {S::Ready, 1},    {S::Speaking, 0}, {S::Ready, 0}};
    EXPECT_EQ(heard.states, inTurn);
}

// A speech service that nobody serves, at an address of the user's choice:
// the user is told once, with the service's reason and that address,
// however much is to be said.
TEST(RealSpeech, ASpeechServiceOutOfReachIsToldOnce) {
    QTemporaryDir nobody;
    const QByteArray address = "unix_socket:" + QFile::encodeName(nobody.filePath(QStringLiteral("speechd.sock")));
    ScopedEnvironment environment;
    environment.Set("SPEECHD_ADDRESS", address);
    // Nor is one started there.
    environment.Set("SPEECHD_CMD", "/bin/false");
    Speaker speaker;
    Heard heard(speaker);
    for (const char* phrase : {"Present Value", "Future Value"}) speaker.Speak(QLatin1String(phrase));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.told.size() == 1; }, kHang)) << heard.told.size();
    speaker.Speak(QStringLiteral("Interest rate"));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.told.size(), 1);
    EXPECT_TRUE(heard.told[0].contains(QLatin1String("SPEECHD_ADDRESS=") + QString::fromUtf8(address)))
        << heard.told[0].toStdString();
    EXPECT_TRUE(heard.states.isEmpty());
}

// A pane (and with it its speaker) may go while a phrase is being said: the
// speech stops, and the connection and its thread go with the speaker.
TEST(RealSpeech, ASpeakerLetGoMidPhraseLeavesTheProcessWhole) {
    if (!TestServerUp(kSpeechServiceUp)) GTEST_SKIP() << "the test command started no speech service";
    for (int wait : {0, 50, 150}) {
        auto speaker = std::make_unique<Speaker>();
        Heard heard(*speaker);
        speaker->Speak(QStringLiteral("Number of periods"));
        speaker->Speak(QStringLiteral("Interest rate"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.states.isEmpty() || !heard.told.isEmpty(); }, kServiceHang));
        ASSERT_TRUE(heard.told.isEmpty()) << heard.told[0].toStdString();
        QTest::qWait(wait);
        speaker.reset();
    }
}

// The service killed mid-run and started again (as a desktop's is, on the
// next connection): the next phrase is said through a new connection, and
// the user is told nothing.
TEST(RealSpeech, AServiceKilledAndStartedAgainSpeaksTheNextPhrase) {
    if (!TestServerUp(kSpeechServiceUp)) GTEST_SKIP() << "the test command started no speech service";
    QTemporaryDir folder;
    OwnSpeechService service(folder.path());
    ASSERT_TRUE(service.Start(kServiceHang));
    ScopedEnvironment environment;
    environment.Set("SPEECHD_ADDRESS", service.Address());
    Speaker speaker;
    Heard heard(speaker);
    using S = SpeechEngine::State;
    // Begun and ended; a connection that breaks may say a phrase ended
    // besides.
    const auto said = [&](qsizetype phrases) {
        return QTest::qWaitFor(
            [&] {
                const qsizetype begun = heard.states.count(qMakePair(S::Speaking, size_t{0}));
                return (begun >= phrases && heard.states.constLast().first == S::Ready) || !heard.told.isEmpty();
            },
            kServiceHang);
    };
    speaker.Speak(QStringLiteral("Present Value"));
    ASSERT_TRUE(said(1));

    service.Stop();
    ASSERT_TRUE(service.Start(kServiceHang));
    speaker.Speak(QStringLiteral("Future Value"));
    ASSERT_TRUE(said(2));
    EXPECT_TRUE(heard.told.isEmpty()) << heard.told.value(0).toStdString();
    EXPECT_EQ(heard.states.count(qMakePair(S::Speaking, size_t{0})), 2);
    EXPECT_TRUE(speaker.Ready());
}

// A speech service that takes the connection and never answers: the user
// is told once, when connecting has taken too long, that it did not answer
// and where it was looked for; keys went on meanwhile.
TEST(RealSpeech, AServiceThatNeverAnswersIsToldOnceWithItsAddress) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("speechd.sock"));
    SilentServer silent(path);
    ASSERT_TRUE(silent.Listening());
    const QByteArray address = "unix_socket:" + QFile::encodeName(path);
    ScopedEnvironment environment;
    environment.Set("SPEECHD_ADDRESS", address);
    environment.Set("SPEECHD_CMD", "/bin/false");
    auto speaker = std::make_unique<Speaker>();
    Heard heard(*speaker);
    speaker->Speak(QStringLiteral("Present Value"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return heard.told.size() == 1; }, kHang)) << heard.told.size();
    EXPECT_TRUE(silent.CallerWaiting()) << "told while the service had still not answered";
    speaker->Speak(QStringLiteral("Future Value"));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.told.size(), 1);
    EXPECT_TRUE(heard.told[0].contains(QLatin1String("the speech service did not answer"))) << heard.told[0].toStdString();
    EXPECT_TRUE(heard.told[0].contains(QLatin1String("SPEECHD_ADDRESS=") + QString::fromUtf8(address)))
        << heard.told[0].toStdString();
    EXPECT_TRUE(heard.states.isEmpty());
    // Let go, so that the speech thread ends with the speaker.
    silent.Close();
    speaker.reset();
}

}  // namespace
