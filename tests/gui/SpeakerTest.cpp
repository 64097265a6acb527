// Speech across the engines a machine has: one that cannot speak hands its
// phrase to the next, and when none can, the user is told why, once. Scripted
// engines stand in for Qt's where a machine's failures are to be chosen; the
// last tests speak for real through the desktop's speech service.

#include <QMessageBox>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>

#include "FaceTestSupport.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "face/FacePort.h"
#include "face/Speaker.h"
#include "tests/core/KeyPress.h"

#include <chrono>
#include <thread>

namespace {

enum class Fails { Never, AtCreation, AtFirstPhrase, InItsFirstPhrasesSound };

// What the scripted engines were given, as "name:phrase": they are made and
// spoken to on the speech thread, the test reads on its own.
class Said {
public:
    void Add(const QString& line) {
        QMutexLocker lock(&mutex_);
        lines_ << line;
    }
    QStringList Lines() const {
        QMutexLocker lock(&mutex_);
        return lines_;
    }
    int Count(const QString& name) const { return Lines().filter(name + QLatin1Char(':')).size(); }

private:
    mutable QMutex mutex_;
    QStringList lines_;
};

// Speaks at once and is done on the next turn of its thread's event loop, or
// fails as it was told to.
class ScriptedEngine : public SpeechEngine {
public:
    ScriptedEngine(QString name, Fails fails, Said& said, QObject* parent)
        : SpeechEngine(parent), name_(std::move(name)), fails_(fails), said_(said),
          state_(fails == Fails::AtCreation ? State::Failed : State::Ready) {}

    QString Name() const override { return name_; }
    State CurrentState() const override { return state_; }
    QString Failure() const override { return fails_ == Fails::Never ? QString() : name_ + QStringLiteral(" cannot speak"); }
    void Say(const QString& phrase) override {
        said_.Add(name_ + QLatin1Char(':') + phrase);
        const bool first = said_.Count(name_) == 1;
        if (first && fails_ == Fails::AtFirstPhrase) return Become(State::Failed);
        Become(State::Speaking);
        // Like a sound stream breaking off: the engine fails the phrase it
        // started and is ready again.
        if (first && fails_ == Fails::InItsFirstPhrasesSound) Become(State::Failed);
        QTimer::singleShot(0, this, [this] { Become(State::Ready); });
    }

private:
    void Become(State state) {
        state_ = state;
        emit StateChanged(state);
    }

    QString name_;
    Fails fails_;
    Said& said_;
    State state_;
};

// Engines named a, b, c... that fail as listed. Making one first waits for
// `made` to be let through, where a test holds it.
SpeechEngines Scripted(const QList<Fails>& engines, Said& said, QSemaphore* made = nullptr) {
    QStringList names;
    for (int i = 0; i < engines.size(); ++i) names << QString(QChar(u'a' + i));
    return {[names] { return names; },
            [engines, &said, made](const QString& name, QObject* parent) -> SpeechEngine* {
                if (made) made->acquire();
                return new ScriptedEngine(name, engines[name.at(0).unicode() - u'a'], said, parent);
            }};
}

// Only guards against a hang: every wait below ends as soon as its
// condition holds.
constexpr int kHang = 30000;
// The same for the real speech service, whose engine takes seconds to make.
constexpr int kServiceHang = 120000;

struct EngineCase {
    const char* name;
    QList<Fails> engines;
    QStringList said;         // every phrase each engine was given, in order
    QStringList toldReasons;  // empty: the user is not told anything
};

const EngineCase kEngineCases[] = {
    {"FirstFailsAtCreation", {Fails::AtCreation, Fails::Never}, {"b:one", "b:two", "b:three"}, {}},
    {"FirstFailsAtItsFirstPhrase", {Fails::AtFirstPhrase, Fails::Never}, {"a:one", "b:one", "b:two", "b:three"}, {}},
    {"APhrasesSoundBreaksOffAndTheEngineGoesOn",
     {Fails::InItsFirstPhrasesSound, Fails::Never},
     {"a:one", "a:two", "a:three"},
     {}},
    {"AllFail", {Fails::AtCreation, Fails::AtFirstPhrase}, {"b:one"}, {"a: a cannot speak", "b: b cannot speak"}},
    {"NoEngineInstalled", {}, {}, {"no speech engine is installed"}},
};

class SpeakerEngines : public ::testing::TestWithParam<EngineCase> {};

TEST_P(SpeakerEngines, FallThroughToOneThatSpeaksOrSayWhyOnce) {
    const EngineCase& c = GetParam();
    Said said;
    QStringList told;
    Speaker speaker(Scripted(c.engines, said));
    QObject::connect(&speaker, &Speaker::Unavailable, [&told](const QString& why) { told << why; });

    speaker.Speak(QStringLiteral("one"));
    speaker.Speak(QStringLiteral("two"));
    if (c.toldReasons.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(said.Lines().size(), c.said.size() - 1, kHang);
        speaker.Speak(QStringLiteral("three"));
        QTRY_COMPARE_WITH_TIMEOUT(said.Lines(), c.said, kHang);
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(speaker.EngineName().isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(told.size(), 1, kHang);
    speaker.Speak(QStringLiteral("three"));
    QCoreApplication::processEvents();
    EXPECT_EQ(said.Lines(), c.said);
    ASSERT_EQ(told.size(), 1) << "told once, however much was to be said";
    EXPECT_TRUE(told[0].startsWith(QLatin1String("Spoken feedback is not available"))) << told[0].toStdString();
    for (const QString& reason : c.toldReasons) EXPECT_TRUE(told[0].contains(reason)) << told[0].toStdString();
    for (const char* remedy : {"speech-dispatcher-espeak-ng", "sound server"})
        EXPECT_TRUE(told[0].contains(QLatin1String(remedy))) << remedy;
    EXPECT_TRUE(speaker.EngineName().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Machines, SpeakerEngines, ::testing::ValuesIn(kEngineCases),
                         [](const auto& info) { return std::string(info.param.name); });

QList<QMessageBox*> VisibleBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
    return boxes;
}

// Nothing went wrong with a calculation: the calculator's error report (its
// tape row, sound and error flag) stays out of it, and the key goes on.
TEST_F(FaceTest, NoEngineThatSpeaksIsAPlainInformationShownOnce) {
    Said said;
    FacePort port(*face, Scripted({Fails::AtCreation}, said));
    port.Speak("Present Value");
    port.Speak("Future Value");
    QTRY_COMPARE_WITH_TIMEOUT(VisibleBoxes().size(), 1, kHang);
    port.Speak("Interest rate");
    QCoreApplication::processEvents();

    const QList<QMessageBox*> boxes = VisibleBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->icon(), QMessageBox::Information);
    EXPECT_TRUE(boxes[0]->text().contains(QLatin1String("a: a cannot speak")));
    EXPECT_FALSE(Global_Variables::bError);
    delete boxes[0];
}

// The speech service may take seconds to make an engine. A key pressed
// meanwhile is on the display at once, and its phrase is said once the
// engine is there. Sounds through the same port never wait either.
TEST_F(FaceTest, KeysNeverWaitForTheSpeechEngineToBeMade) {
    Said said;
    QSemaphore made;
    face->UsePort(std::make_unique<FacePort>(*face, Scripted({Fails::Never}, said, &made)));
    Settings_Vars::bSpeak = true;
    face->port().PrepareSpeech();

    KeyPress::press("7");
    for (int64_t code : {0, 1, 2, 3, 4, 5, 6, -1}) Global_Methods::PlaySound(code);
    const auto& cells = face->displayComposition().cells;
    EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const auto& cell) { return cell.picture == "d07"; }))
        << "the key's display, before the engine is made";
    EXPECT_TRUE(said.Lines().isEmpty());
    EXPECT_TRUE(face->port().SpeakerInUse()->EngineName().isEmpty());

    made.release();
    QTRY_COMPARE_WITH_TIMEOUT(said.Lines(), QStringList({"a:7"}), kHang);
    EXPECT_EQ(face->port().SpeakerInUse()->EngineName(), QLatin1String("a"));
}

// A speaker may go while its engine is still being made (the speech service
// is slow to answer): it waits for the engine, which goes with it, and the
// thread ends before the speaker does.
TEST(Speaker, GoesWhileItsEngineIsBeingMade) {
    Said said;
    QSemaphore made;
    auto speaker = std::make_unique<Speaker>(Scripted({Fails::Never}, said, &made));
    speaker->Speak(QStringLiteral("one"));
    // Lets the engine be made while the speaker, most likely, already waits.
    std::thread service([&made] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        made.release();
    });
    speaker.reset();
    service.join();
    EXPECT_TRUE(said.Lines().isEmpty()) << "nothing is started once the speaker goes";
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
// own), each phrase in turn, the later ones waiting meanwhile. These are
// words that Qt 6.4's flite engine never said.
TEST(RealSpeech, TheSpeechServiceSaysEachPhraseInTurn) {
    ASSERT_TRUE(QTextToSpeech::availableEngines().contains(QLatin1String("speechd")))
        << "the dependency script installs qt6-speech-speechd-plugin";
    Speaker speaker;
    Heard heard(speaker);
    for (const char* phrase : {"1", "ENTER", "Weighted mean"}) speaker.Speak(QLatin1String(phrase));
    QTRY_VERIFY_WITH_TIMEOUT(heard.states.size() >= 6 || !heard.told.isEmpty(), kServiceHang);
    if (!heard.told.isEmpty()) GTEST_SKIP() << "no speech service here: " << heard.told[0].toStdString();

    EXPECT_EQ(speaker.EngineName(), QLatin1String("speechd"));
    using S = SpeechEngine::State;
    const QList<QPair<S, size_t>> inTurn = {{S::Speaking, 2}, {S::Ready, 2}, {S::Speaking, 1},
                                           {S::Ready, 1},    {S::Speaking, 0}, {S::Ready, 0}};
    EXPECT_EQ(heard.states, inTurn);
}

// A speech service that nobody serves: the user is told once, with the
// engine's reason, however much is to be said.
TEST(RealSpeech, ASpeechServiceOutOfReachIsToldOnce) {
    QTemporaryDir nobody;
    const QByteArray kept = qgetenv("SPEECHD_ADDRESS");
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + QFile::encodeName(nobody.filePath(QStringLiteral("speechd.sock"))));
    {
        Speaker speaker;
        Heard heard(speaker);
        for (const char* phrase : {"Present Value", "Future Value"}) speaker.Speak(QLatin1String(phrase));
        QTRY_COMPARE_WITH_TIMEOUT(heard.told.size(), 1, kHang);
        speaker.Speak(QStringLiteral("Interest rate"));
        QCoreApplication::processEvents();
        EXPECT_EQ(heard.told.size(), 1);
        EXPECT_TRUE(heard.told[0].contains(QLatin1String("speechd: "))) << heard.told[0].toStdString();
        EXPECT_TRUE(heard.states.isEmpty());
    }
    if (kept.isNull())
        qunsetenv("SPEECHD_ADDRESS");
    else
        qputenv("SPEECHD_ADDRESS", kept);
}

// A pane (and with it its speaker) may go while a phrase is being said: the
// speech stops, and the engine and its thread go with the speaker.
TEST(RealSpeech, ASpeakerLetGoMidPhraseLeavesTheProcessWhole) {
    for (int wait : {0, 50, 150}) {
        auto speaker = std::make_unique<Speaker>();
        Heard heard(*speaker);
        speaker->Speak(QStringLiteral("Number of periods"));
        speaker->Speak(QStringLiteral("Interest rate"));
        QTRY_VERIFY_WITH_TIMEOUT(!heard.states.isEmpty() || !heard.told.isEmpty(), kServiceHang);
        if (!heard.told.isEmpty()) GTEST_SKIP() << "no speech service here: " << heard.told[0].toStdString();
        QTest::qWait(wait);
        speaker.reset();
    }
}

}  // namespace
