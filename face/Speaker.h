#pragma once
// Spoken feedback. Phrases queue behind whatever is being said and are never
// cut off: Qt's say() would interrupt speech in progress, so we hand the
// engine one phrase at a time and the next only when it reports it is ready.
//
// Machines differ in what can speak: the desktop's speech service may be
// missing or out of reach. The speaker tries the installed engines in turn,
// best first; one that fails hands its phrase to the next, so nothing is
// lost on the way. When none can speak it says why, once, and stays quiet
// for the rest of its life.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

// The queue on its own, fed with the engine's state; no Qt speech in here.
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
    // The engine failed the phrase it was given: it waits at the front, to
    // be said again by whichever engine speaks next.
    void TakeBack();

    size_t Waiting() const { return waiting_.size(); }
    bool AwaitingStart() const { return awaitingStart_; }
    bool Saying() const { return saying_.has_value(); }

private:
    void Pump();

    Say say_;
    std::deque<QString> waiting_;
    std::optional<QString> saying_;  // handed to the engine and not yet done
    Engine engine_ = Engine::Ready;
    bool awaitingStart_ = false;
};

// One speech engine as the speaker sees it: Qt's engines in the program,
// scripted ones in the tests. An engine is made, used and let go on the
// speech thread only.
class SpeechEngine : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Speaking, Failed };
    using QObject::QObject;

    virtual QString Name() const = 0;
    virtual State CurrentState() const = 0;
    // Why it failed, in the engine's own words.
    virtual QString Failure() const = 0;
    virtual void Say(const QString& phrase) = 0;

signals:
    void StateChanged(SpeechEngine::State state);
};

// The engines a speaker may try, in order, and how one is made. Both are
// called on the speech thread.
struct SpeechEngines {
    std::function<QStringList()> names;
    std::function<SpeechEngine*(const QString& name, QObject* parent)> make;

    // Qt's engines as installed, the desktop's speech service first.
    static SpeechEngines Installed();
};

class SpeechWorker;

// The speaker lives on the GUI thread with the queue; its engine lives on a
// thread of its own. Making Qt's engine for speech-dispatcher lists every
// voice the service has, which takes seconds on some machines, and the
// service's answers are not ours to time: a key must never wait for them.
class Speaker : public QObject {
    Q_OBJECT
public:
    explicit Speaker(SpeechEngines engines = SpeechEngines::Installed(), QObject* parent = nullptr);
    // Stops speech and lets the engine and its thread go. An engine still
    // being made is waited for, a few seconds at most.
    ~Speaker() override;

    // Makes the engine now, in the background, so that the first phrase is
    // heard as promptly as the rest.
    void Prepare();
    void Speak(const QString& phrase);

    // The engine in use, by name: empty while none is ready, and once none
    // can speak.
    QString EngineName() const { return engineName_; }
    size_t Waiting() const { return queue_.Waiting(); }

    // How long the end of a speaker waits for an engine still being made.
    static constexpr int kLetGoMs = 8000;

signals:
    // The first time something is to be said and no engine can say it: the
    // user is told why, in words that name each engine's own reason.
    void Unavailable(const QString& why);
    // The engine in use changed its state.
    void EngineState(SpeechEngine::State state);

private:
    void OnUp(const QString& name, SpeechEngine::State state);
    void OnState(SpeechEngine::State state, const QString& failure);
    void OnNoneLeft();
    void EngineFailed();
    QString Why() const;

    SpeechEngines engines_;
    std::unique_ptr<QThread> thread_;  // started by the first need
    SpeechWorker* worker_ = nullptr;   // lives on thread_
    QString engineName_;
    bool engineUp_ = false;  // an engine is ready to be given phrases
    SpeechEngine::State engineState_ = SpeechEngine::State::Ready;
    QString lastFailure_;    // "name: reason" of the engine in use, once it failed
    QStringList failures_;   // "name: reason", one per engine that failed
    bool phraseStarted_ = false;  // the phrase given reached Speaking
    SpeechQueue queue_;
    QTimer stallTimer_;
};
