#pragma once
// What several parts of the program share apart from the calculator state:
// the pending error, the iteration limits, the window scale, colours, pane and
// printing flags, and where the support folder is.

#include <cstdint>
#include <string>

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

namespace Global_Variables {

// The error triple: a failing operation sets all three; only bError says
// that a failure is pending, the texts may be stale.
extern bool bError;
extern std::string errTitle;
extern std::string errMsg;

inline constexpr int64_t maxIteration = 2000;
inline constexpr int64_t maxlistsize = 999;
inline constexpr double pi = 3.141592653589793;

extern double scrScale;
extern Rgb colorDsp;
extern Rgb colorBkgnd;
extern Rgb colorFrm;

extern bool bOFF;
extern bool bPrint;
extern bool bWinTape;
extern bool bWinMem;
extern bool buUpEvent;

extern std::string AppFolder;
extern const std::string appName;
extern std::string appWebPage;

// Back to the values the process starts with (tests and start-up).
void Reset();

}  // namespace Global_Variables
