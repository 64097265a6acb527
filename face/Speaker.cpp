#include "face/Speaker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextToSpeech>
#include <utility>

void SpeechQueue::Enqueue(const QString& phrase) {
    if (engine_ == Engine::Broken || phrase.trimmed().isEmpty()) return;
    if (waiting_.size() >= kMaxWaiting) return;
    waiting_.push_back(phrase);
    Pump();
}

void SpeechQueue::OnEngine(Engine state) {
    engine_ = state;
    switch (state) {
    case Engine::Broken:
        waiting_.clear();
        saying_.reset();
        awaitingStart_ = false;
        break;
    case Engine::Speaking:
        awaitingStart_ = false;
        break;
    case Engine::Ready:
        // A Ready from before the engine started the phrase says nothing of
        // it; any other means the phrase is done.
        if (!awaitingStart_) saying_.reset();
        Pump();
        break;
    }
}

void SpeechQueue::OnStall() {
    awaitingStart_ = false;
    saying_.reset();
    Pump();
}

void SpeechQueue::TakeBack() {
    if (saying_) waiting_.push_front(*std::exchange(saying_, std::nullopt));
    awaitingStart_ = false;
}

void SpeechQueue::Pump() {
    if (engine_ != Engine::Ready || awaitingStart_ || waiting_.empty()) return;
    saying_ = waiting_.front();
    waiting_.pop_front();
    // Until the engine says it is speaking, a Ready from before must not
    // send the next phrase on top of this one.
    awaitingStart_ = true;
    say_(*saying_);
}

namespace {

SpeechEngine::State FromTts(QTextToSpeech::State s) {
    switch (s) {
    case QTextToSpeech::Ready: return SpeechEngine::State::Ready;
    case QTextToSpeech::Speaking:
    case QTextToSpeech::Paused: return SpeechEngine::State::Speaking;
    case QTextToSpeech::Error: break;
    }
    return SpeechEngine::State::Failed;
}

class QtSpeechEngine : public SpeechEngine {
public:
    QtSpeechEngine(const QString& name, QObject* parent)
        : SpeechEngine(parent), name_(name),
          tts_(name.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(name, this)) {
        connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
            if (s == QTextToSpeech::Speaking) started_ = true;
            if (s == QTextToSpeech::Error || (s == QTextToSpeech::Ready && started_)) busy_ = false;
            emit StateChanged(FromTts(s));
        });
    }

    // Qt 6.4's flite engine works on a thread of its own, and going while
    // that thread still has a phrase in hand crashes the process. So a busy
    // engine is stopped, and goes once it has let go of its sound; a moment
    // as a rule, and never more than a few seconds. The wait takes events
    // without a loop of its own: after the application's loop has ended (at
    // the end of the run) a new loop would not run at all.
    ~QtSpeechEngine() override {
        if (!busy_) return;
        tts_->stop();
        QElapsedTimer waited;
        waited.start();
        QTimer wake;  // so that the wait below wakes when the engine says nothing
        wake.start(20);
        while (busy_ && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }

    QString Name() const override { return tts_->engine().isEmpty() ? name_ : tts_->engine(); }
    State CurrentState() const override { return FromTts(tts_->state()); }
    QString Failure() const override { return tts_->errorString(); }
    void Say(const QString& phrase) override {
        busy_ = true;
        started_ = false;
        tts_->say(phrase);
    }

private:
    QString name_;
    QTextToSpeech* tts_;
    bool busy_ = false;     // a phrase is in hand
    bool started_ = false;  // ... and has been started
};

// One line of the message that says why nothing speaks.
QString FailureLine(const SpeechEngine& engine) {
    const QString reason = engine.Failure().trimmed();
    return engine.Name() + QStringLiteral(": ") +
           (reason.isEmpty() ? QStringLiteral("it failed without giving a reason") : reason);
}

SpeechQueue::Engine ForQueue(SpeechEngine::State s) {
    return s == SpeechEngine::State::Ready ? SpeechQueue::Engine::Ready : SpeechQueue::Engine::Speaking;
}

}  // namespace

SpeechEngines SpeechEngines::Installed() {
    return {[] {
                QStringList names = QTextToSpeech::availableEngines();
                if (names.isEmpty()) return names;
                // Qt's own choice (speech-dispatcher where it is installed)
                // first; the others in a fixed order, which Qt's list is not.
                names.sort();
                names.prepend(QString());
                return names;
            },
            [](const QString& name, QObject* parent) -> SpeechEngine* { return new QtSpeechEngine(name, parent); }};
}

Speaker::Speaker(SpeechEngines engines, QObject* parent)
    : QObject(parent), engines_(std::move(engines)), queue_([this](const QString& phrase) {
          if (!engine_) return;
          phraseStarted_ = false;
          stallTimer_.start();
          engine_->Say(phrase);
      }) {
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(4000);
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
        if (engine_ && engine_->CurrentState() == SpeechEngine::State::Failed)
            EngineFailed();
        else
            queue_.OnStall();
    });
}

Speaker::~Speaker() {
    // The engine goes while the speaker is whole, and tells it nothing more:
    // it may take events while it lets go of its sound.
    stallTimer_.stop();
    if (engine_) {
        engine_->disconnect(this);
        delete std::exchange(engine_, nullptr);
    }
}

void Speaker::Speak(const QString& phrase) {
    Start();
    queue_.Enqueue(phrase);
}

void Speaker::Start() {
    if (started_) return;
    started_ = true;
    // Made on the first phrase only: start-up and users who never turn
    // speech on do not pay for connecting to a speech service.
    untried_ = engines_.names();
    NextEngine();
}

void Speaker::OnState(SpeechEngine::State state) {
    if (state != SpeechEngine::State::Ready) stallTimer_.stop();
    switch (state) {
    case SpeechEngine::State::Speaking:
        phraseStarted_ = true;
        queue_.OnEngine(SpeechQueue::Engine::Speaking);
        break;
    case SpeechEngine::State::Ready:
        queue_.OnEngine(SpeechQueue::Engine::Ready);
        break;
    case SpeechEngine::State::Failed:
        if (!queue_.Saying() || !phraseStarted_) {
            EngineFailed();
            break;
        }
        // The engine had started the phrase, so it can speak; the fault lies
        // in this phrase's sound. (Qt 6.4's flite engine breaks off some
        // words this way, every time, and speaks the next.) The phrase is
        // dropped and the engine kept; one that does not become ready again
        // is given up.
        queue_.OnEngine(SpeechQueue::Engine::Speaking);
        stallTimer_.start();
        break;
    }
}

void Speaker::EngineFailed() {
    stallTimer_.stop();
    queue_.TakeBack();
    failures_ << FailureLine(*engine_);
    engine_->disconnect(this);
    engine_->deleteLater();
    engine_ = nullptr;
    // Nothing is handed out until the next engine is there; it is made once
    // the failing engine has returned from the call it failed in.
    queue_.OnEngine(SpeechQueue::Engine::Speaking);
    QTimer::singleShot(0, this, [this] { NextEngine(); });
}

void Speaker::NextEngine() {
    while (!untried_.isEmpty()) {
        const QString name = untried_.takeFirst();
        if (!name.isEmpty() && tried_.contains(name)) continue;  // Qt's choice, already tried
        SpeechEngine* engine = engines_.make(name, this);
        tried_ << engine->Name();
        if (engine->CurrentState() == SpeechEngine::State::Failed) {
            failures_ << FailureLine(*engine);
            delete engine;
            continue;
        }
        engine_ = engine;
        connect(engine, &SpeechEngine::StateChanged, this, &Speaker::OnState);
        queue_.OnEngine(ForQueue(engine->CurrentState()));
        return;
    }
    // Reached once: with no engine left, nothing calls for the next one.
    queue_.OnEngine(SpeechQueue::Engine::Broken);
    emit Unavailable(Why());
}

QString Speaker::Why() const {
    const QString opening = failures_.isEmpty()
                                ? QStringLiteral("Spoken feedback is not available: no speech engine is installed.")
                                : QStringLiteral("Spoken feedback is not available: no speech engine could speak.\n\n") +
                                      failures_.join(QLatin1Char('\n'));
    return opening + QStringLiteral(
                         "\n\nTo hear it, install a speech engine for Qt (Debian's package qt6-speech-flite-plugin "
                         "speaks through the computer's sound), make sure a sound server such as PipeWire or "
                         "PulseAudio is running, or start speech-dispatcher; then start the calculator again.");
}
