#pragma once
// Fixture for program tests: loading a program and driving the run timer's
// ticks by hand, the way the face's timer would.

#include <initializer_list>
#include <string>

#include "engine/Program.h"
#include "tests/core/TestSupport.h"

class ProgramTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Tick counts must not depend on how busy the machine is: a slice
        // ends by the clock only where a test asks for it.
        Calculator::fastSliceMicros = 60'000'000;
    }
    void TearDown() override {
        Calculator::fastSliceMicros = Calculator::kFastSliceMicros;
        EngineTest::TearDown();
    }

    // Lines 1, 2, ... hold the steps; line 0 keeps the reset's marker.
    static void Load(std::initializer_list<const char*> steps) {
        size_t line = 1;
        for (const char* step : steps) Calculator::PrgLst[line++] = step;
    }

    bool RunTimerOn() const { return port.RSTimerMode() != TimerMode::Off; }

    // Ticks the run timer until it goes off; the number of the tick that
    // stopped it, or 0 when it still runs after `limit` ticks.
    int TicksUntilStopped(int limit = 100) {
        for (int tick = 1; tick <= limit; ++tick) {
            Calculator::RSTimer_Action();
            if (!RunTimerOn()) return tick;
        }
        return 0;
    }

    // R/S from line `from`, then ticks until the run stops.
    int Run(int64_t from = 0, int limit = 100) {
        Calculator::prgLine = from;
        Calculator::Key31();
        return TicksUntilStopped(limit);
    }

    int RowCount(const std::string& keys) const {
        int n = 0;
        for (const auto& row : port.rows)
            if (row.keys == keys) ++n;
        return n;
    }

    // True when the display text is X in the current format.
    static bool ShowsX() {
        const std::string shown = Calculator::dspLine;
        Calculator::DisplayX();
        const bool same = shown == Calculator::dspLine;
        Calculator::dspLine = shown;
        return same;
    }
};
