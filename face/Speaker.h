#pragma once
// Spoken feedback. Phrases queue behind whatever is being said and are never
// cut off: the speech service is handed one phrase at a time, and the next
// only when it reports the last one done. Our own queue, not the service's,
// holds the rest: it bounds a flood of keys, and a phrase still waiting
// there cannot be thrown out by another program's message to the service.
//
// The service may be missing, out of reach or never answer, or go away
// mid-run: a service that went away is connected to again, once, and the
// phrase sent again. When speech cannot be had, the speaker says why, once,
// and stays quiet for the rest of its life.

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The queue on its own, fed with the engine's state; no speech in here.
class SpeechQueue {
public:
    enum class Engine { Ready, Speaking, Broken };
    using Say = std::function<void(const QString&)>;

    // A flood of keys must not build hours of speech; beyond this many
    // waiting phrases a new one is dropped.
    static constexpr size_t kMaxWaiting = 64;

    explicit SpeechQueue(Say say) : say_(std::move(say)) {}

    void Enqueue(const QString& phrase);
    void OnEngine(Engine state);
    // The engine never started the phrase it was given: go on with the next.
    void OnStall();

    size_t Waiting() const { return waiting_.size(); }

private:
    void Pump();

    Say say_;
    std::deque<QString> waiting_;
    std::optional<QString> saying_;  // handed to the engine and not yet done
    Engine engine_ = Engine::Ready;
    bool awaitingStart_ = false;
};

// One way to speak, as the speaker sees it: the desktop's speech service in
// the program, scripted ones in the tests. It is made, opened, spoken to and
// let go on the speech thread only, where every call may wait for the
// service. It touches nothing of Qt's: a thread still inside the service
// when the program ends is left behind, and must not reach what the end
// takes down.
class SpeechEngine {
public:
    enum class State { Ready, Speaking, Failed };
    // What became of the phrase in hand, with the reason when it failed.
    // Callable from any thread, the service's own included.
    using Report = std::function<void(State state, const std::string& failure)>;

    virtual ~SpeechEngine() = default;  // stops the phrase in hand and closes
    // Connects; returns why it cannot speak, or nothing when it can.
    virtual std::string Open(Report report) = 0;
    // Hands the service a phrase; false when it did not take it (the
    // connection is gone, or the service refused it).
    virtual bool Say(const std::string& phrase) = 0;
    // Whether the connection has broken since it opened (the service ended
    // or was killed), seen without waiting for the service.
    virtual bool Broken() { return false; }
};

using SpeechEngineMaker = std::function<std::unique_ptr<SpeechEngine>()>;

// The desktop's speech service, speech-dispatcher, in its own protocol over
// its socket, found where libspeechd says it is.
SpeechEngineMaker SpeechService();

// How speech was lost: the service could not be reached at all, it went
// away mid-run and could not be reached again, or it never answered.
enum class SpeechLoss { Unreachable, WentAway, NoAnswer };

// What the user reads when nothing can speak: how it was lost, the
// service's own `reason`, the address it was looked for at when
// SPEECHD_ADDRESS names one, and what to install only when it is not
// installed.
QString SpeechUnavailableText(const QString& reason, const QString& address, bool serviceInstalled,
                              SpeechLoss loss = SpeechLoss::Unreachable);

class SpeechThread;

// The speaker lives on the GUI thread with the queue; its engine on a
// thread of its own, so that no key waits for the service: connecting to it
// takes up to a second while it starts, and its answers are not ours to
// time.
class Speaker : public QObject {
    Q_OBJECT
public:
    explicit Speaker(SpeechEngineMaker engine = SpeechService(), QObject* parent = nullptr);
    // Stops speech and lets the engine and its thread go. An engine still
    // held up in the service is waited for a moment at most; then it is left
    // behind, to end on its own or with the process.
    ~Speaker() override;

    // Connects now, in the background, so that the first phrase is heard as
    // promptly as the rest.
    void Prepare();
    void Speak(const QString& phrase);

    // Whether the engine is connected and can be given phrases.
    bool Ready() const { return engineUp_; }
    // Whether nothing will be said any more, and the user has been told why.
    bool GivenUp() const { return givenUp_; }
    size_t Waiting() const { return queue_.Waiting(); }

    // How long connecting, or any later call into the service, may take
    // before the service counts as not answering; starting it on demand
    // takes well under a second, and a phrase is taken at once.
    static constexpr int kOpenBoundMs = 5000;

signals:
    // The first time something is to be said and nothing can say it: the
    // user is told why, in the service's own words.
    void Unavailable(const QString& why);
    // The engine changed its state.
    void EngineState(SpeechEngine::State state);

private:
    void OnOpened(const std::string& failure);
    void OnState(SpeechEngine::State state, const std::string& failure);
    void CheckAnswered();
    void GiveUp(SpeechLoss loss, const std::string& failure);

    SpeechEngineMaker engine_;
    std::unique_ptr<SpeechThread> thread_;  // started by the first need
    bool engineUp_ = false;
    bool givenUp_ = false;
    SpeechQueue queue_;
    QTimer stallTimer_;
    QTimer answerTimer_;
};
