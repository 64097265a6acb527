#pragma once
// Spoken feedback. Phrases queue behind whatever is being said and are never
// cut off: Qt's say() would interrupt speech in progress, so we hand the
// engine one phrase at a time and the next only when it reports it is ready.
//
// Machines differ in what can speak: speech-dispatcher may not run, and an
// engine that speaks inside the program needs a sound server. The speaker
// tries the installed engines in turn, best first; one that fails hands its
// phrase to the next, so nothing is lost on the way. When none can speak it
// says why, once, and stays quiet for the rest of its life.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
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
// scripted ones in the tests.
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

// The engines a speaker may try, in order, and how one is made. An empty
// name stands for the engine Qt itself would choose.
struct SpeechEngines {
    std::function<QStringList()> names;
    std::function<SpeechEngine*(const QString& name, QObject* parent)> make;

    // Qt's engines as installed: Qt's own choice first, then the others.
    static SpeechEngines Installed();
};

class Speaker : public QObject {
    Q_OBJECT
public:
    explicit Speaker(SpeechEngines engines = SpeechEngines::Installed(), QObject* parent = nullptr);
    ~Speaker() override;

    void Speak(const QString& phrase);

    // The engine in use; nullptr before the first phrase and once none can
    // speak.
    SpeechEngine* Engine() const { return engine_; }
    size_t Waiting() const { return queue_.Waiting(); }

signals:
    // The first time something is to be said and no engine can say it: the
    // user is told why, in words that name each engine's own reason.
    void Unavailable(const QString& why);

private:
    void Start();
    void OnState(SpeechEngine::State state);
    void EngineFailed();
    void NextEngine();
    QString Why() const;

    SpeechEngines engines_;
    bool started_ = false;
    QStringList untried_;
    QStringList tried_;
    QStringList failures_;  // "name: reason", one per engine that failed
    SpeechEngine* engine_ = nullptr;
    bool phraseStarted_ = false;  // the phrase given reached Speaking
    SpeechQueue queue_;
    QTimer stallTimer_;
};
