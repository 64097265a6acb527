#include "face/FacePort.h"

#include <QMessageBox>
#include <QString>
#include <algorithm>

#include "engine/GlobalVariables.h"
#include "face/CalcContainer.h"
#include "resources/SoundBank.h"

namespace {

void SetMode(QTimer* timer, TimerMode mode) {
    if (mode == TimerMode::Off) {
        timer->stop();
        return;
    }
    timer->setSingleShot(mode == TimerMode::Single);
    timer->start();  // (re)starts the period
}

TimerMode ModeOf(const QTimer* timer) {
    if (!timer->isActive()) return TimerMode::Off;
    return timer->isSingleShot() ? TimerMode::Single : TimerMode::Multiple;
}

}  // namespace

FacePort::FacePort(CalcContainer& face, SpeechEngineMaker engine) : face_(face), engine_(std::move(engine)) {}
FacePort::~FacePort() = default;

void FacePort::DspNumber(const std::string& text) { face_.DspNumber(QString::fromStdString(text)); }
void FacePort::UpdateDisplay() { face_.UpdateDisplay(); }
void FacePort::SetDisplayVisible(bool visible) { face_.Display->setVisible(visible); }
bool FacePort::DisplayVisible() const { return !face_.Display->isHidden(); }

void FacePort::KeyDrawnDown(int64_t keyIndex, bool down) {
    KbdKeyMaster* key = face_.Key(keyIndex);
    if (!key) return;
    key->down = down;
    face_.RedrawKey(keyIndex);
}

void FacePort::RedrawKeyboard() { face_.RedrawKeyboard(); }
void FacePort::RedrawBackFrame() { face_.RedrawBackFrame(); }

void FacePort::SetRSTimer(TimerMode mode) { SetMode(face_.RSTimer, mode); }
TimerMode FacePort::RSTimerMode() const { return ModeOf(face_.RSTimer); }
// A running timer restarts with the new period.
void FacePort::SetRSTimerPeriod(int64_t ms) { face_.RSTimer->setInterval(static_cast<int>(std::clamp<int64_t>(ms, 0, 100000))); }
int64_t FacePort::RSTimerPeriod() const { return face_.RSTimer->interval(); }
void FacePort::SetPSETimer(TimerMode mode) { SetMode(face_.PSETimer, mode); }
TimerMode FacePort::PSETimerMode() const { return ModeOf(face_.PSETimer); }

void FacePort::PlaySound(const std::string& name, int64_t volume) { SoundBank::Play(QString::fromStdString(name), volume); }

void FacePort::Speak(const std::string& phrase) { TheSpeaker().Speak(QString::fromStdString(phrase)); }

void FacePort::PrepareSpeech() { TheSpeaker().Prepare(); }

Speaker& FacePort::TheSpeaker() {
    if (!speaker_) {
        speaker_ = std::make_unique<Speaker>(engine_);
        // Not the calculator's error report: nothing went wrong with the
        // calculation, so no tape row, no error sound, and the key goes on
        // while the box is up. It comes by itself while the user types, so
        // it takes no key either: a message box is modal unless told
        // otherwise, a window manager hands a new dialog the keyboard unless
        // it is shown without activating, and the click that closes it would
        // take the keyboard too (without a window manager, nothing even gives
        // it back to the calculator).
        QObject::connect(speaker_.get(), &Speaker::Unavailable, &face_, [this](const QString& why) {
            auto* box = new QMessageBox(QMessageBox::Information, QString::fromStdString(Global_Variables::appName),
                                        why, QMessageBox::Ok, face_.window());
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::NonModal);
            box->setAttribute(Qt::WA_ShowWithoutActivating);
            box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
            box->show();
        });
    }
    return *speaker_;
}
