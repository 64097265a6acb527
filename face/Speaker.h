#pragma once
// Spoken feedback. Phrases queue behind whatever is being said and are never
// cut off: Qt's say() would interrupt speech in progress, so we hand the
// engine one phrase at a time and the next only when it reports it is ready.
// Without a speech service everything here is silently a no-op.

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class QTextToSpeech;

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

    size_t Waiting() const { return waiting_.size(); }
    bool AwaitingStart() const { return awaitingStart_; }

private:
    void Pump();

    Say say_;
    std::deque<QString> waiting_;
    Engine engine_ = Engine::Ready;
    bool awaitingStart_ = false;
};

class Speaker : public QObject {
    Q_OBJECT
public:
    explicit Speaker(QObject* parent = nullptr);
    ~Speaker() override;

    void Speak(const QString& phrase);

private:
    void EnsureEngine();

    QTextToSpeech* tts_ = nullptr;
    bool triedEngine_ = false;
    SpeechQueue queue_;
    QTimer stallTimer_;
};
