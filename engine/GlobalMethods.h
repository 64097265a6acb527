#pragma once
// Routines shared across the calculator: number texts, sounds, error reports,
// the tape row helpers and the number functions that report their own failures.

#include <cstdint>
#include <string>

namespace Global_Methods {

// Number text of a value in the current display mode (sign cell first).
std::string Display(double x);
std::string FormatFIX(double x);
std::string FormatSCI(double x);
std::string FormatENG(double x);
std::string FormatALL(double x);
// Operand text of algebraic mode: sign, up to 16 significant digits, exponent.
std::string toChars(double x);
// The memory viewer's text of a program line (nine characters, or "").
std::string PrgmDisplay(int64_t line);

// Plays a sound by code: 0/1 clicks, 2..6 effects, anything else the error sound.
void PlaySound(int64_t code);
// Reports the pending error on the tape, by speech and in the modal alert,
// then clears bError (the texts stay).
void ShowErrorMessage();

// Sets the error triple.
void SetError(const std::string& title, const std::string& message);

// The message of an operation whose result is too large (or undefined) for a
// double: inf and NaN never enter the stack, a register or LAST X.
inline constexpr const char* kOutOfRange = "Result out of range";
// True when `value` is finite; otherwise sets the error triple with `title`
// and kOutOfRange and returns false, so the caller writes nothing.
bool FiniteResult(double value, const std::string& title);

// A tape row, printed only while printing is on.
void PrintRow(const std::string& keys, const std::string& display);
// The pending-entry row: while printing and a number entry is in progress,
// an empty keystroke text with the number text of X.
void PrintPendingEntry();

// Number functions: a failure sets bError (and the texts the contract names)
// and returns the fallback value; the caller tests bError.
double divideBy(double a, double b);
double raiseTo(double a, double b);
double intPart(double x);
double fracPart(double x);
double logFn(double x, const std::string& fn);
double roundTo(double x, int64_t n);
double factorial(double x, bool intOnly);

// True when a double can be converted to int64_t without undefined behaviour
// and lies within [lo, hi].
bool InRange(double x, double lo, double hi);

}  // namespace Global_Methods
