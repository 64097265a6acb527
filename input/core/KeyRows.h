#pragma once
// What every key row of the dispatcher is made of: the pending prefix tests,
// the phrase, the step stored in program mode or the operation called in run
// mode, a prefix kept pending with its sequence text, and the held-key show.
// The rows themselves live one family of keys per file (DigitRows.cpp,
// FinanceRows.cpp, MathRows.cpp, ProgramRows.cpp, StackRows.cpp,
// PrefixRows.cpp, OnKeyRows.cpp).

#include <cstdint>
#include <string>

namespace Dispatcher {

using Op = void (*)();

// The key code written as the program and the speech use it ("0" .. "49").
std::string KeyText(int64_t code);

// Prefix tests on Calculator::LastFn.
bool Is(const char* state);
bool InSto();  // any STO state: the first two characters are "44"
bool InRcl();  // any RCL state (RCL g included): "45"

// Speaks a phrase when spoken feedback is on, queued behind the last one.
void Say(const std::string& phrase);

// A row with a step: in program mode the step is stored as the next program
// line, in run mode the operation runs.
void Step(Op op, const std::string& code);
// A row that acts at once: the same in both modes, nothing stored.
void Act(Op op);
// Stores a step as the next program line (ends the pending sequence).
void Store(const std::string& code);
// Keeps a prefix pending with the sequence text the face shows for it.
void Pending(const char* state, const char* sequence);
// A held key: its text is drawn now and the release puts the display back.
void ShowWhileHeld();

// The key families; code is the key code, index the key index.
void DigitKey(int64_t digit);
void FinanceKey(int64_t code);  // 10 .. 16
void MathKey(int64_t code);     // 20 .. 26, 30, 40, 49
void ProgramKey(int64_t code);  // 31, 32, 33
void StackKey(int64_t code);    // 34, 35, 36
void PrefixKey(int64_t code);   // 42, 43, 44, 45, 48
void OnKey(int64_t index);      // 41
// f - and f +: display brightness one level down or up.
void Brightness(int step);

}  // namespace Dispatcher
