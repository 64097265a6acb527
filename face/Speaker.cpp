#include "face/Speaker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTextToSpeech>
#include <atomic>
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
        : SpeechEngine(parent), name_(name), tts_(new QTextToSpeech(name, this)) {
        connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
            if (s == QTextToSpeech::Speaking) started_ = true;
            if (s == QTextToSpeech::Error || (s == QTextToSpeech::Ready && started_)) busy_ = false;
            emit StateChanged(FromTts(s));
        });
    }

    // A busy engine is stopped, and goes once it has let go of its sound: a
    // moment as a rule, never more than a few seconds. The wait takes the
    // speech thread's events without a loop of its own, which would not run
    // once that thread has been told to end.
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

// The speaker's hands on the speech thread: every call into an engine (its
// making, a phrase, its stopping and its end) runs here, and what the engine
// says goes back to the speaker as a signal.
class SpeechWorker : public QObject {
    Q_OBJECT
public:
    explicit SpeechWorker(SpeechEngines engines) : engines_(std::move(engines)) {}

    void Begin() {
        untried_ = engines_.names();
        Next();
    }

    // Makes the engines in turn until one does not fail at once.
    void Next() {
        while (!untried_.isEmpty() && !ending_) {
            auto* engine = engines_.make(untried_.takeFirst(), this);
            if (engine->CurrentState() == SpeechEngine::State::Failed) {
                emit FailedAtCreation(FailureLine(*engine));
                delete engine;
                continue;
            }
            engine_ = engine;
            connect(engine, &SpeechEngine::StateChanged, this, [this, engine](SpeechEngine::State state) {
                emit StateChanged(state, state == SpeechEngine::State::Failed ? FailureLine(*engine) : QString());
            });
            emit Up(engine->Name(), engine->CurrentState());
            return;
        }
        if (!ending_) emit NoneLeft();
    }

    void Say(const QString& phrase) {
        if (engine_ && !ending_) engine_->Say(phrase);
    }

    // The engine in use failed: the next one is tried.
    void Drop() {
        delete std::exchange(engine_, nullptr);
        Next();
    }

    // The worker goes with the thread's end, which takes its deferred
    // deletions.
    void Finish() {
        delete std::exchange(engine_, nullptr);
        deleteLater();
        QThread::currentThread()->quit();
    }

    // Set from the speaker's thread as it ends: phrases still on their way
    // are not started, and no engine is made after the one in hand.
    std::atomic<bool> ending_ = false;

signals:
    void Up(const QString& name, SpeechEngine::State state);
    void StateChanged(SpeechEngine::State state, const QString& failure);
    void FailedAtCreation(const QString& line);
    void NoneLeft();

private:
    SpeechEngines engines_;
    QStringList untried_;
    SpeechEngine* engine_ = nullptr;
};

SpeechEngines SpeechEngines::Installed() {
    return {[] {
                QStringList names = QTextToSpeech::availableEngines();
                // Qt 6.4's flite engine (Debian 12's) gives up a phrase
                // whenever the sound device takes less than a whole chunk
                // (many words are never heard), and its own thread frees
                // its sound output while the program ends, which crashes a
                // quit that comes while it speaks. It is not used. Newer Qt
                // could not be tried here, so it stays out on every version.
                names.removeAll(QStringLiteral("flite"));
                // The desktop's speech service first; the others in a fixed
                // order, which Qt's list is not.
                names.sort();
                if (names.removeAll(QStringLiteral("speechd")) > 0) names.prepend(QStringLiteral("speechd"));
                return names;
            },
            [](const QString& name, QObject* parent) -> SpeechEngine* { return new QtSpeechEngine(name, parent); }};
}

Speaker::Speaker(SpeechEngines engines, QObject* parent)
    : QObject(parent), engines_(std::move(engines)), queue_([this](const QString& phrase) {
          if (!engineUp_) return;
          phraseStarted_ = false;
          stallTimer_.start();
          QMetaObject::invokeMethod(worker_, [w = worker_, phrase] { w->Say(phrase); }, Qt::QueuedConnection);
      }) {
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(4000);
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
        if (engineUp_ && engineState_ == SpeechEngine::State::Failed)
            EngineFailed();
        else
            queue_.OnStall();
    });
}

Speaker::~Speaker() {
    stallTimer_.stop();
    if (!thread_) return;
    // From here the worker tells this speaker nothing more; what it already
    // sent goes with the speaker.
    worker_->disconnect(this);
    worker_->ending_ = true;
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->Finish(); }, Qt::QueuedConnection);
    if (thread_->wait(QDeadlineTimer(kLetGoMs))) return;
    // Still inside the speech service's answer. A thread that runs must not
    // be destroyed: it is left to end on its own, or with the process.
    qWarning("The speech engine was still being made when speech ended; it is left behind.");
    (void)thread_.release();
}

void Speaker::Prepare() {
    if (thread_) return;
    thread_ = std::make_unique<QThread>();
    thread_->setObjectName(QStringLiteral("speech"));
    worker_ = new SpeechWorker(engines_);
    worker_->moveToThread(thread_.get());
    connect(worker_, &SpeechWorker::Up, this, &Speaker::OnUp);
    connect(worker_, &SpeechWorker::StateChanged, this, &Speaker::OnState);
    connect(worker_, &SpeechWorker::FailedAtCreation, this, [this](const QString& line) { failures_ << line; });
    connect(worker_, &SpeechWorker::NoneLeft, this, &Speaker::OnNoneLeft);
    // Nothing is handed out until an engine is there.
    queue_.OnEngine(SpeechQueue::Engine::Speaking);
    thread_->start();
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->Begin(); }, Qt::QueuedConnection);
}

void Speaker::Speak(const QString& phrase) {
    Prepare();
    queue_.Enqueue(phrase);
}

void Speaker::OnUp(const QString& name, SpeechEngine::State state) {
    engineName_ = name;
    engineUp_ = true;
    engineState_ = state;
    lastFailure_.clear();
    queue_.OnEngine(ForQueue(state));
}

void Speaker::OnState(SpeechEngine::State state, const QString& failure) {
    // What a failed engine said after it was given up.
    if (!engineUp_) return;
    engineState_ = state;
    emit EngineState(state);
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
        lastFailure_ = failure;
        if (!queue_.Saying() || !phraseStarted_) {
            EngineFailed();
            break;
        }
        // The engine had started the phrase, so it can speak; the fault lies
        // in this phrase's sound. The phrase is dropped and the engine kept;
        // one that does not become ready again is given up.
        queue_.OnEngine(SpeechQueue::Engine::Speaking);
        stallTimer_.start();
        break;
    }
}

void Speaker::EngineFailed() {
    stallTimer_.stop();
    queue_.TakeBack();
    failures_ << lastFailure_;
    engineUp_ = false;
    engineName_.clear();
    // Nothing is handed out until the next engine is there.
    queue_.OnEngine(SpeechQueue::Engine::Speaking);
    QMetaObject::invokeMethod(worker_, [w = worker_] { w->Drop(); }, Qt::QueuedConnection);
}

void Speaker::OnNoneLeft() {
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
                         "\n\nTo hear it, install the desktop's speech service, speech-dispatcher, with its espeak-ng "
                         "voices and Qt's plugin for it (Debian's packages speech-dispatcher, "
                         "speech-dispatcher-espeak-ng and qt6-speech-speechd-plugin), and make sure a sound server "
                         "such as PipeWire or PulseAudio is running; then start the calculator again.");
}

#include "Speaker.moc"
