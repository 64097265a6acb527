#include "face/Speaker.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

#include "resources/ServiceThread.h"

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

QString SpeechUnavailableText(const QString& reason, const QString& address, bool serviceInstalled, SpeechLoss loss) {
    const QString said = reason.trimmed().isEmpty() ? QStringLiteral("It failed without giving a reason.") : reason.trimmed();
    QString text;
    switch (loss) {
    case SpeechLoss::Unreachable:
        text = QStringLiteral("Spoken feedback is not available: the speech service could not be reached.");
        break;
    case SpeechLoss::WentAway:
        text = QStringLiteral("Spoken feedback is not available: the speech service went away, and could not be "
                              "reached again.");
        break;
    case SpeechLoss::NoAnswer:
        text = QStringLiteral("Spoken feedback is not available: the speech service did not answer.");
        break;
    }
    text += QStringLiteral("\n\n") + said;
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

    SpeechThread(SpeechEngineMaker make, Tell tell) {
        auto shared = std::make_shared<Shared>();
        shared->tell = std::move(tell);
        shared_ = shared;
        thread_ = ServiceThread::Thread(std::move(shared), [make = std::move(make)](const std::shared_ptr<Shared>& s) {
            Run(s, make);
        });
    }

    void Say(std::string phrase) {
        std::lock_guard lock(shared_->mutex);
        shared_->phrases.push_back(std::move(phrase));
        shared_->work.notify_one();
    }

    // Whether a phrase is with the thread or the service, not yet done.
    bool Busy() const {
        std::lock_guard lock(shared_->mutex);
        return shared_->inHand || !shared_->phrases.empty();
    }

    // How long the thread has been inside one call to the service that has
    // not come back; zero when it is not in one.
    std::chrono::milliseconds InServiceFor() const {
        const auto since = shared_->callSince.load();
        if (since == ServiceThread::Clock::rep{}) return {};
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            ServiceThread::Clock::now() - ServiceThread::Clock::time_point(ServiceThread::Clock::duration(since)));
    }

    // From here nothing is told to the speaker and nothing more is said; the
    // engine goes on its thread, which is waited for a moment at most (with
    // the run's other service threads at the end of a run), and after that
    // left to end on its own.
    void Finish() {
        {
            std::lock_guard lock(shared_->tellMutex);
            shared_->tell = nullptr;
        }
        thread_.End();
    }

private:
    // How often a phrase in hand looks whether the service is still there:
    // one that went away mid-phrase never says the phrase ended.
    static constexpr auto kLookEvery = std::chrono::milliseconds(250);

    struct Shared : ServiceThread::Life {
        std::deque<std::string> phrases;
        // A phrase was handed to the service and has not ended; whether it
        // has begun.
        std::atomic<bool> inHand = false;
        std::atomic<bool> begun = false;
        // When the call to the service in progress began; none when zero.
        std::atomic<ServiceThread::Clock::rep> callSince = 0;
        // Apart from the queue's lock: the engine tells from the service's
        // own thread, while the speech thread may be waiting in the service.
        std::mutex tellMutex;
        Tell tell;

        void Told(bool opened, SpeechEngine::State state, const std::string& failure) {
            if (state == SpeechEngine::State::Speaking) begun = true;
            else inHand = false;
            std::lock_guard lock(tellMutex);
            if (tell) tell(opened, state, failure);
        }
        // Runs `call`, which may wait for the service, marked as such.
        template <class Call>
        auto InService(Call call) {
            callSince = ServiceThread::Clock::now().time_since_epoch().count();
            struct Back {
                std::atomic<ServiceThread::Clock::rep>& since;
                ~Back() { since = 0; }
            } back{callSince};
            return call();
        }
    };

    static std::unique_ptr<SpeechEngine> Open(const std::shared_ptr<Shared>& shared, const SpeechEngineMaker& make,
                                              std::string& failure) {
        auto engine = make();
        failure = shared->InService([&] {
            return engine->Open(
                [shared](SpeechEngine::State state, const std::string& why) { shared->Told(false, state, why); });
        });
        if (!failure.empty()) Close(shared, engine);
        return engine;
    }

    static void Close(const std::shared_ptr<Shared>& shared, std::unique_ptr<SpeechEngine>& engine) {
        shared->InService([&] { engine.reset(); });
    }

    static void Run(const std::shared_ptr<Shared>& shared, const SpeechEngineMaker& make) {
        std::unique_ptr<SpeechEngine> engine;
        if (!shared->Ending()) {
            std::string failure;
            engine = Open(shared, make, failure);
            shared->Told(true, engine ? SpeechEngine::State::Ready : SpeechEngine::State::Failed, failure);
        }
        std::string phrase;  // the one in hand
        bool resent = false;
        // The service went away before it began the phrase: it is sent again
        // through a new connection, which starts the service again where its
        // setup allows, as the first did; but only once.
        const auto sendAgain = [&] {
            Close(shared, engine);
            if (shared->Ending()) return;
            std::string failure = "The speech service went away again before it said anything.";
            if (!std::exchange(resent, true)) {
                engine = Open(shared, make, failure);
                if (engine && !shared->InService([&] { return engine->Say(phrase); })) {
                    Close(shared, engine);
                    failure = "The speech service stopped answering.";
                }
            }
            if (!engine) shared->Told(false, SpeechEngine::State::Failed, failure);
        };
        for (;;) {
            std::unique_lock lock(shared->mutex);
            const auto wanted = [&] { return shared->ending || !shared->phrases.empty(); };
            if (engine && shared->inHand)
                shared->work.wait_for(lock, kLookEvery, wanted);
            else
                shared->work.wait(lock, wanted);
            if (shared->ending) break;
            if (shared->phrases.empty()) {
                lock.unlock();
                if (!shared->inHand || !engine->Broken()) continue;
                // Gone while it said the phrase: that phrase has ended.
                if (shared->begun)
                    shared->Told(false, SpeechEngine::State::Ready, {});
                else
                    sendAgain();
                continue;
            }
            phrase = std::move(shared->phrases.front());
            shared->phrases.pop_front();
            lock.unlock();
            if (!engine) continue;
            resent = false;
            shared->begun = false;
            shared->inHand = true;
            if (!engine->Broken() && shared->InService([&] { return engine->Say(phrase); })) continue;
            // A phrase the service began before it went is not said twice.
            if (shared->begun)
                shared->Told(false, SpeechEngine::State::Ready, {});
            else
                sendAgain();
        }
        Close(shared, engine);
        shared->Ended();
    }

    std::shared_ptr<Shared> shared_;
    ServiceThread::Thread thread_;
};

Speaker::Speaker(SpeechEngineMaker engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), queue_([this](const QString& phrase) {
          if (!engineUp_) return;
          stallTimer_.start();
          if (!answerTimer_.isActive()) answerTimer_.start(kOpenBoundMs);
          thread_->Say(phrase.toStdString());
      }) {
    // A phrase the service never starts (its voice failed on it) must not
    // hold up the rest.
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(4000);
    connect(&stallTimer_, &QTimer::timeout, this, [this] { queue_.OnStall(); });
    // A service that takes the connection, or a phrase, and never answers
    // would otherwise leave the user guessing why nothing is said.
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, [this] { CheckAnswered(); });
}

Speaker::~Speaker() {
    stallTimer_.stop();
    answerTimer_.stop();
    if (thread_) thread_->Finish();
}

void Speaker::Prepare() {
    if (thread_) return;
    // Nothing is handed out until the engine is there.
    queue_.OnEngine(SpeechQueue::Engine::Speaking);
    answerTimer_.start(kOpenBoundMs);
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

void Speaker::CheckAnswered() {
    if (givenUp_) return;
    if (!engineUp_)
        return GiveUp(SpeechLoss::NoAnswer, QStringLiteral("It did not finish connecting within %1 seconds.")
                                                .arg(kOpenBoundMs / 1000)
                                                .toStdString());
    // Mid-run: a call into the service that has not come back, be it a
    // phrase handed to it or a new connection.
    const int waited = static_cast<int>(thread_->InServiceFor().count());
    if (waited >= kOpenBoundMs)
        return GiveUp(SpeechLoss::NoAnswer,
                      QStringLiteral("It stopped answering for %1 seconds.").arg(kOpenBoundMs / 1000).toStdString());
    // A call that starts later is timed from then on, for as long as there
    // is something to say.
    if (waited > 0)
        answerTimer_.start(kOpenBoundMs - waited);
    else if (thread_->Busy())
        answerTimer_.start(kOpenBoundMs);
}

void Speaker::Speak(const QString& phrase) {
    Prepare();
    queue_.Enqueue(phrase);
}

void Speaker::OnOpened(const std::string& failure) {
    answerTimer_.stop();
    // Connected after all, too late: the user has been told.
    if (givenUp_) return;
    if (!failure.empty()) return GiveUp(SpeechLoss::Unreachable, failure);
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
        // Mid-run: the service went away and a new connection failed.
        GiveUp(SpeechLoss::WentAway, failure);
        break;
    }
}

void Speaker::GiveUp(SpeechLoss loss, const std::string& failure) {
    // Reached once: a speaker given up hears nothing more from its engine.
    givenUp_ = true;
    engineUp_ = false;
    stallTimer_.stop();
    answerTimer_.stop();
    queue_.OnEngine(SpeechQueue::Engine::Broken);
    emit Unavailable(SpeechUnavailableText(QString::fromStdString(failure), qEnvironmentVariable("SPEECHD_ADDRESS"),
                                           ServiceInstalled(), loss));
}
