#pragma once
// The one seam between the calculator core and whatever shows it. The core
// never includes a GUI header: everything it needs of a screen, a speaker or
// a timer is asked through this class. The default does nothing, tests use a
// recording fake, and the Qt shell installs the real one at start-up.

#include <cstdint>
#include <string>

enum class TimerMode { Off, Single, Multiple };

class EnginePort {
public:
    virtual ~EnginePort() = default;

    // Paper tape: append one row (keystroke text, display text). The tape
    // plays its own typewriter sound.
    virtual void PrintKey(const std::string& keys, const std::string& display) { (void)keys; (void)display; }

    // Face: draw a display text at once, without touching dspLine.
    virtual void DspNumber(const std::string& text) { (void)text; }
    // Face: annunciators, colour and dspLine, as after every key release.
    virtual void UpdateDisplay() {}
    virtual void SetDisplayVisible(bool visible) { displayVisible_ = visible; }
    virtual bool DisplayVisible() const { return displayVisible_; }
    // Face: a key drawn up or down (index 0..38).
    virtual void KeyDrawnDown(int64_t keyIndex, bool down) { (void)keyIndex; (void)down; }
    // Face: the keyboard picture again (its f layer follows the prefix), and
    // the display background again (its colour follows the brightness).
    virtual void RedrawKeyboard() {}
    virtual void RedrawBackFrame() {}

    // The run timer (100 ms) and the pause timer (2000 ms). Setting a mode
    // other than Off (re)starts the period.
    virtual void SetRSTimer(TimerMode mode) { rsMode_ = mode; }
    virtual TimerMode RSTimerMode() const { return rsMode_; }
    // The run timer's period in ms: 100 at normal speed, 0 (as soon as the
    // event loop is idle) between the slices of a fast run. A running timer
    // restarts with the new period.
    virtual void SetRSTimerPeriod(int64_t ms) { rsPeriod_ = ms; }
    virtual int64_t RSTimerPeriod() const { return rsPeriod_; }
    virtual void SetPSETimer(TimerMode mode) { pseMode_ = mode; }
    virtual TimerMode PSETimerMode() const { return pseMode_; }

    // Sounds by resource name ("Click", "Error", ...) at a volume of 0..100.
    virtual void PlaySound(const std::string& name, int64_t volume) { (void)name; (void)volume; }
    // Speech: queued behind whatever is being said, never interrupting it.
    virtual void Speak(const std::string& phrase) { (void)phrase; }
    // The modal stop alert; returns when the user has dismissed it.
    virtual void ShowAlert(const std::string& text) { (void)text; }

    // Shell actions that some keys trigger.
    virtual void SetMenusVisible(bool visible) { (void)visible; }
    virtual void Quit() {}
    virtual void OpenHelpPage() {}
    virtual void OpenSettings() {}

private:
    bool displayVisible_ = true;
    TimerMode rsMode_ = TimerMode::Off;
    int64_t rsPeriod_ = 100;
    TimerMode pseMode_ = TimerMode::Off;
};

// The port in force: the installed one, or a do-nothing default.
EnginePort& enginePort();
// Installs a port (nullptr restores the do-nothing default). The caller keeps
// ownership and must keep it alive while installed.
void installEnginePort(EnginePort* port);
