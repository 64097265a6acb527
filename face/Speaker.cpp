#include "face/Speaker.h"

#include <QTextToSpeech>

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
        awaitingStart_ = false;
        break;
    case Engine::Speaking:
        awaitingStart_ = false;
        break;
    case Engine::Ready:
        Pump();
        break;
    }
}

void SpeechQueue::OnStall() {
    awaitingStart_ = false;
    Pump();
}

void SpeechQueue::Pump() {
    if (engine_ != Engine::Ready || awaitingStart_ || waiting_.empty()) return;
    const QString next = waiting_.front();
    waiting_.pop_front();
    // Until the engine says it is speaking, a Ready from before must not
    // send the next phrase on top of this one.
    awaitingStart_ = true;
    say_(next);
}

namespace {
SpeechQueue::Engine FromTts(QTextToSpeech::State s) {
    switch (s) {
    case QTextToSpeech::Ready: return SpeechQueue::Engine::Ready;
    case QTextToSpeech::Speaking:
    case QTextToSpeech::Paused: return SpeechQueue::Engine::Speaking;
    case QTextToSpeech::Error: break;
    }
    return SpeechQueue::Engine::Broken;
}
}  // namespace

Speaker::Speaker(QObject* parent)
    : QObject(parent), queue_([this](const QString& phrase) {
          if (!tts_) return;
          stallTimer_.start();
          tts_->say(phrase);
      }) {
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(4000);
    connect(&stallTimer_, &QTimer::timeout, this, [this] { queue_.OnStall(); });
}

Speaker::~Speaker() = default;

void Speaker::EnsureEngine() {
    if (triedEngine_) return;
    triedEngine_ = true;
    // Made on the first phrase only: start-up and machines that never speak
    // do not pay for connecting to the speech service.
    if (QTextToSpeech::availableEngines().isEmpty()) {
        queue_.OnEngine(SpeechQueue::Engine::Broken);
        return;
    }
    tts_ = new QTextToSpeech(this);
    connect(tts_, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State s) {
        if (s != QTextToSpeech::Ready) stallTimer_.stop();
        queue_.OnEngine(FromTts(s));
    });
    queue_.OnEngine(FromTts(tts_->state()));
}

void Speaker::Speak(const QString& phrase) {
    EnsureEngine();
    queue_.Enqueue(phrase);
}
