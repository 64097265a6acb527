/*
 * RecordingFacePort overrides the port's sound, speech, alert and tape-row calls so that each
 * appends to a public vector. SettingsTest lays the face out at scale 0.3 and installs that port
 * as the engine port for each test.
 */
#pragma once
// A face with a port that draws for real but records sounds, speech and
// alerts; and a settings window over it, closed after each test.

#include "MessageBoxes.h"
#include "FaceTestSupport.h"
#include "face/FacePort.h"
#include "settings/SettingsWindow.h"

class RecordingFacePort : public FacePort {
public:
    using FacePort::FacePort;
    std::vector<std::pair<std::string, int64_t>> sounds;
    std::vector<std::string> spoken;
    std::vector<std::string> alerts;
    std::vector<std::pair<std::string, std::string>> rows;  // tape rows

    void PlaySound(const std::string& name, int64_t volume) override { sounds.emplace_back(name, volume); }
    void Speak(const std::string& phrase) override { spoken.push_back(phrase); }
    void ShowAlert(const std::string& text) override { alerts.push_back(text); }
    void PrintKey(const std::string& keys, const std::string& display) override { rows.emplace_back(keys, display); }
    // Empties all four records, so a test sees only what follows an action such as opening the
    // window.
    void Clear() {
        sounds.clear();
        spoken.clear();
        alerts.clear();
        rows.clear();
    }
};

class SettingsTest : public FaceTest {
protected:
    std::unique_ptr<RecordingFacePort> rec;

    void SetUp() override {
        FaceTest::SetUp();
        LayOut(0.3);
        rec = std::make_unique<RecordingFacePort>(*face);
        installEnginePort(rec.get());
    }
    // The window is deleted first. The engine port is then unhooked before the recorder is
    // destroyed, so no late call reaches a freed port.
    void TearDown() override {
        delete SettingsWindow::Current();
        installEnginePort(nullptr);
        rec.reset();
        FaceTest::TearDown();
    }

    SettingsWindow* Open() { return SettingsWindow::Ask(*face); }
};
