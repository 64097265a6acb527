#pragma once
// The engine port of the running application: the face's drawing, timers,
// sounds and speech, plus what only the application can do: the paper tape,
// the stop alert, quitting, opening the help page and the settings window.

#include "face/FacePort.h"

class AppPort : public FacePort {
public:
    using FacePort::FacePort;

    void PrintKey(const std::string& keys, const std::string& display) override;
    void ShowAlert(const std::string& text) override;
    void Quit() override;
    void OpenHelpPage() override;
    void SetMenusVisible(bool visible) override;
    void OpenSettings() override;
};
