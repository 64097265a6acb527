#pragma once
// The face's side of the engine port: drawing the display, redrawing keys and
// the band, the two program timers, sounds and speech. The application's own
// port will build on this one and add the tape, alerts and menus.

#include <memory>

#include "engine/Port.h"
#include "face/Speaker.h"

class CalcContainer;

class FacePort : public EnginePort {
public:
    explicit FacePort(CalcContainer& face, SpeechEngineMaker engine = SpeechService());
    ~FacePort() override;

    void DspNumber(const std::string& text) override;
    void UpdateDisplay() override;
    void SetDisplayVisible(bool visible) override;
    bool DisplayVisible() const override;
    void KeyDrawnDown(int64_t keyIndex, bool down) override;
    void RedrawKeyboard() override;
    void RedrawBackFrame() override;

    void SetRSTimer(TimerMode mode) override;
    TimerMode RSTimerMode() const override;
    void SetRSTimerPeriod(int64_t ms) override;
    int64_t RSTimerPeriod() const override;
    void SetPSETimer(TimerMode mode) override;
    TimerMode PSETimerMode() const override;

    void PlaySound(const std::string& name, int64_t volume) override;
    void Speak(const std::string& phrase) override;

    // Connects to the speech service in the background, ahead of the first
    // phrase.
    void PrepareSpeech();
    // The speaker, made by the first phrase or PrepareSpeech; nullptr until
    // then.
    Speaker* SpeakerInUse() const { return speaker_.get(); }

private:
    Speaker& TheSpeaker();

    CalcContainer& face_;
    SpeechEngineMaker engine_;
    std::unique_ptr<Speaker> speaker_;
};
