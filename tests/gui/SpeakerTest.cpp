// Speech across the engines a machine has: one that cannot speak hands its
// phrase to the next, and when none can, the user is told why, once. Scripted
// engines stand in for Qt's where a machine's failures are to be chosen; the
// last test speaks for real through the engine that needs no speech service.

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMessageBox>
#include <QTest>
#include <QTextToSpeech>

#include "FaceTestSupport.h"
#include "engine/GlobalVariables.h"
#include "face/Speaker.h"

namespace {

enum class Fails { Never, AtCreation, AtFirstPhrase, InItsFirstPhrasesSound };

// Speaks at once and is done on the next turn of the event loop, or fails
// as it was told to. Every phrase it is given goes into `said` as
// "name:phrase".
class ScriptedEngine : public SpeechEngine {
public:
    ScriptedEngine(QString name, Fails fails, QStringList& said, QObject* parent)
        : SpeechEngine(parent), name_(std::move(name)), fails_(fails), said_(said),
          state_(fails == Fails::AtCreation ? State::Failed : State::Ready) {}

    QString Name() const override { return name_; }
    State CurrentState() const override { return state_; }
    QString Failure() const override { return fails_ == Fails::Never ? QString() : name_ + QStringLiteral(" cannot speak"); }
    void Say(const QString& phrase) override {
        said_ << name_ + QLatin1Char(':') + phrase;
        const bool first = said_.filter(name_ + QLatin1Char(':')).size() == 1;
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
    QStringList& said_;
    State state_;
};

SpeechEngines Scripted(const QList<Fails>& engines, QStringList& said) {
    QStringList names;
    for (int i = 0; i < engines.size(); ++i) names << QString(QChar(u'a' + i));
    return {[names] { return names; },
            [engines, &said](const QString& name, QObject* parent) -> SpeechEngine* {
                return new ScriptedEngine(name, engines[name.at(0).unicode() - u'a'], said, parent);
            }};
}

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
    QStringList said, told;
    Speaker speaker(Scripted(c.engines, said));
    QObject::connect(&speaker, &Speaker::Unavailable, [&told](const QString& why) { told << why; });

    speaker.Speak(QStringLiteral("one"));
    speaker.Speak(QStringLiteral("two"));
    QTRY_COMPARE_WITH_TIMEOUT(speaker.Waiting(), 0u, 2000);
    speaker.Speak(QStringLiteral("three"));
    QTest::qWait(20);

    EXPECT_EQ(said, c.said);
    if (c.toldReasons.isEmpty()) {
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_NE(speaker.Engine(), nullptr);
        return;
    }
    ASSERT_EQ(told.size(), 1) << "told once, however much was to be said";
    EXPECT_TRUE(told[0].startsWith(QLatin1String("Spoken feedback is not available"))) << told[0].toStdString();
    for (const QString& reason : c.toldReasons) EXPECT_TRUE(told[0].contains(reason)) << told[0].toStdString();
    for (const char* remedy : {"qt6-speech-flite-plugin", "sound server", "speech-dispatcher"})
        EXPECT_TRUE(told[0].contains(QLatin1String(remedy))) << remedy;
    EXPECT_EQ(speaker.Engine(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Machines, SpeakerEngines, ::testing::ValuesIn(kEngineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing went wrong with a calculation: the calculator's error report (its
// tape row, sound and error flag) stays out of it, and the key goes on.
TEST_F(FaceTest, NoEngineThatSpeaksIsAPlainInformationShownOnce) {
    QStringList said;
    FacePort port(*face, Scripted({Fails::AtCreation}, said));
    port.Speak("Present Value");
    port.Speak("Future Value");
    QTest::qWait(20);

    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->icon(), QMessageBox::Information);
    EXPECT_TRUE(boxes[0]->text().contains(QLatin1String("a: a cannot speak")));
    EXPECT_FALSE(Global_Variables::bError);
    delete boxes[0];
}

// Without speech-dispatcher, as on a fresh machine: the speaker falls
// through to flite, which speaks through the sound server, phrase after
// phrase.
TEST(RealSpeech, WithoutSpeechDispatcherFliteSpeaksEachPhraseInTurn) {
    ASSERT_TRUE(QTextToSpeech::availableEngines().contains(QLatin1String("flite")))
        << "the dependency script installs qt6-speech-flite-plugin";
    if (QTextToSpeech(QStringLiteral("speechd")).state() != QTextToSpeech::Error)
        GTEST_SKIP() << "speech-dispatcher runs here, and is rightly the first choice";
    if (QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "no sound server (the test command starts one)";

    Speaker speaker;
    speaker.Speak(QStringLiteral(" "));  // finds the engine, says nothing
    SpeechEngine* engine = speaker.Engine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Name(), QLatin1String("flite"));
    QList<SpeechEngine::State> seen;
    QObject::connect(engine, &SpeechEngine::StateChanged, [&seen](SpeechEngine::State s) { seen << s; });

    // Words that flite says whole (a few it breaks off every time).
    speaker.Speak(QStringLiteral("Present Value"));
    speaker.Speak(QStringLiteral("Clear X"));
    using S = SpeechEngine::State;
    QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 4, 30000);
    EXPECT_EQ(seen, QList<S>({S::Speaking, S::Ready, S::Speaking, S::Ready}));
    EXPECT_EQ(speaker.Engine(), engine);
    EXPECT_EQ(speaker.Waiting(), 0u);
}

// A pane (and with it its speaker) may go while a phrase is still being made
// and played: the engine's own thread must not be left with it in hand. The
// sanitized build sees what goes wrong here.
TEST(RealSpeech, ASpeakerLetGoMidPhraseLeavesTheProcessWhole) {
    if (QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "no sound server (the test command starts one)";
    for (int wait : {0, 5, 20, 40, 80, 0, 10, 30, 60, 120}) {
        auto speaker = std::make_unique<Speaker>();
        speaker->Speak(QStringLiteral("Number of periods"));
        speaker->Speak(QStringLiteral("Interest rate"));
        QTest::qWait(wait);
        speaker.reset();
    }
    QTest::qWait(300);  // what the engines' threads still had to do
}

}  // namespace
