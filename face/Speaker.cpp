#include "face/Speaker.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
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

void SpeechQueue::Pump() {
    if (engine_ != Engine::Ready || awaitingStart_ || waiting_.empty()) return;
    saying_ = waiting_.front();
    waiting_.pop_front();
    // Until the engine says it is speaking, a Ready from before must not
    // send the next phrase on top of this one.
    awaitingStart_ = true;
    say_(*saying_);
}

QString SpeechUnavailableText(const QString& reason, const QString& address, bool serviceInstalled) {
    const QString said = reason.trimmed().isEmpty() ? QStringLiteral("It failed without giving a reason.") : reason.trimmed();
    QString text = QStringLiteral("Spoken feedback is not available: the speech service could not be reached.\n\n") + said;
    if (!address.isEmpty()) text += QStringLiteral("\n\nIt was looked for at SPEECHD_ADDRESS=%1.").arg(address);
    const QString soundServer =
        QStringLiteral("make sure a sound server such as PipeWire or PulseAudio is running; then start the calculator again.");
    if (!serviceInstalled)
        return text + QStringLiteral("\n\nTo hear it, install the desktop's speech service, speech-dispatcher, with its "
                                     "espeak-ng voices (Debian's packages speech-dispatcher and "
                                     "speech-dispatcher-espeak-ng), and ") +
               soundServer;
    if (!address.isEmpty())
        return text + QStringLiteral("\n\nTo hear it, start the speech service at that address, or leave "
                                     "SPEECHD_ADDRESS unset so that the desktop's own starts when it is needed, and ") +
               soundServer;
    return text + QStringLiteral("\n\nTo hear it, make sure that speech-dispatcher can start, and ") + soundServer;
}

namespace {

// Whether speech-dispatcher and its espeak-ng voices are installed, so that
// a user who has them is not told to install them.
bool ServiceInstalled() {
    return !QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty() &&
           QFileInfo::exists(QStringLiteral(VELLUNA_SPEECHD_MODULE_DIR "/sd_espeak-ng"));
}

}  // namespace

// The speech thread and what it shares with the speaker. It is plain C++:
// a thread left behind at the end of the program, still waiting for the
// service, must touch nothing that the end takes down, Qt included. Both
// sides hold the shared part, so it lives as long as the longer of them.
class SpeechThread {
public:
    // Tells the speaker, from whatever thread the news comes: `opened` once,
    // with a failure when the engine cannot speak, then the engine's states.
    using Tell = std::function<void(bool opened, SpeechEngine::State state, const std::string& failure)>;

    SpeechThread(SpeechEngineMaker make, Tell tell) : shared_(std::make_shared<Shared>()) {
        shared_->tell = std::move(tell);
        thread_ = std::thread(&SpeechThread::Run, shared_, std::move(make));
    }

    void Say(std::string phrase) {
        std::lock_guard lock(shared_->mutex);
        shared_->phrases.push_back(std::move(phrase));
        shared_->work.notify_one();
    }

    // From here nothing is told to the speaker and nothing more is said; the
    // engine goes on its thread. The thread is waited for `waitMs` at most,
    // and after that left to end on its own.
    void Finish(int waitMs) {
        {
            std::lock_guard lock(shared_->tellMutex);
            shared_->tell = nullptr;
        }
        std::unique_lock lock(shared_->mutex);
        shared_->ending = true;
        shared_->work.notify_one();
        const bool ended = shared_->done.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return shared_->ended; });
        lock.unlock();
        if (ended)
            thread_.join();
        else
            thread_.detach();
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable work;  // a phrase, or the end
        std::condition_variable done;  // the engine has gone
        std::deque<std::string> phrases;
        bool ending = false;
        bool ended = false;
        // Apart from the queue's lock: the engine tells from the service's
        // own thread, while the speech thread may be waiting in the service.
        std::mutex tellMutex;
        Tell tell;

        bool Ending() {
            std::lock_guard lock(mutex);
            return ending;
        }
        void Told(bool opened, SpeechEngine::State state, const std::string& failure) {
            std::lock_guard lock(tellMutex);
            if (tell) tell(opened, state, failure);
        }
    };

    static void Run(const std::shared_ptr<Shared>& shared, const SpeechEngineMaker& make) {
        std::unique_ptr<SpeechEngine> engine;
        if (!shared->Ending()) {
            engine = make();
            const std::string failure = engine->Open(
                [shared](SpeechEngine::State state, const std::string& why) { shared->Told(false, state, why); });
            shared->Told(true, failure.empty() ? SpeechEngine::State::Ready : SpeechEngine::State::Failed, failure);
            if (!failure.empty()) engine.reset();
        }
        for (;;) {
            std::unique_lock lock(shared->mutex);
            shared->work.wait(lock, [&] { return shared->ending || !shared->phrases.empty(); });
            if (shared->ending) break;
            const std::string phrase = std::move(shared->phrases.front());
            shared->phrases.pop_front();
            lock.unlock();
            if (engine) engine->Say(phrase);
        }
        engine.reset();
        std::lock_guard lock(shared->mutex);
        shared->ended = true;
        shared->done.notify_all();
    }

    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

Speaker::Speaker(SpeechEngineMaker engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), queue_([this](const QString& phrase) {
          if (!engineUp_) return;
          stallTimer_.start();
          thread_->Say(phrase.toStdString());
      }) {
    // A phrase the service never starts (its voice failed on it) must not
    // hold up the rest.
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(4000);
    connect(&stallTimer_, &QTimer::timeout, this, [this] { queue_.OnStall(); });
}

Speaker::~Speaker() {
    stallTimer_.stop();
    if (thread_) thread_->Finish(kLetGoMs);
}

void Speaker::Prepare() {
    if (thread_) return;
    // Nothing is handed out until the engine is there.
    queue_.OnEngine(SpeechQueue::Engine::Speaking);
    thread_ = std::make_unique<SpeechThread>(
        engine_, [this](bool opened, SpeechEngine::State state, const std::string& failure) {
            // Queued: the news comes from the speech thread or the service's.
            QMetaObject::invokeMethod(
                this,
                [this, opened, state, failure] {
                    if (opened)
                        OnOpened(failure);
                    else
                        OnState(state, failure);
                },
                Qt::QueuedConnection);
        });
}

void Speaker::Speak(const QString& phrase) {
    Prepare();
    queue_.Enqueue(phrase);
}

void Speaker::OnOpened(const std::string& failure) {
    if (!failure.empty()) return GiveUp(failure);
    engineUp_ = true;
    queue_.OnEngine(SpeechQueue::Engine::Ready);
}

void Speaker::OnState(SpeechEngine::State state, const std::string& failure) {
    // What the engine said after it was given up.
    if (!engineUp_) return;
    emit EngineState(state);
    switch (state) {
    case SpeechEngine::State::Speaking:
        stallTimer_.stop();
        queue_.OnEngine(SpeechQueue::Engine::Speaking);
        break;
    case SpeechEngine::State::Ready:
        queue_.OnEngine(SpeechQueue::Engine::Ready);
        break;
    case SpeechEngine::State::Failed:
        GiveUp(failure);
        break;
    }
}

void Speaker::GiveUp(const std::string& failure) {
    // Reached once: a speaker given up hears nothing more from its engine.
    engineUp_ = false;
    stallTimer_.stop();
    queue_.OnEngine(SpeechQueue::Engine::Broken);
    emit Unavailable(SpeechUnavailableText(QString::fromStdString(failure),
                                           qEnvironmentVariable("SPEECHD_ADDRESS"), ServiceInstalled()));
}
