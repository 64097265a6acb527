#pragma once
// The program steps: every key-code string a program line can hold, with its
// step label and the key operation that runs it. One table serves both the
// labels (tape, memory viewer) and program execution.

#include <cstdint>
#include <string>
#include <string_view>

namespace ProgramSteps {

using StepFn = void (*)();

// How a step leaves the program pointer when it has run.
enum class Pointer : uint8_t {
    Advance,  // on to the next line
    Own,      // GTO and the tests move it themselves
};

struct Row {
    uint8_t fields;      // 1, 2 or 3
    int32_t key;         // 2 fields: the prefix 42..45; 3 fields: the pair (4333, 4440 ...); else 0
    int32_t lo, hi;      // the values of the last field this row covers
    const char* label;   // the step label, or its beginning when `withField`
    bool withField;      // the last field's own text completes the label
    StepFn run;          // the key operation; every row has one
    Pointer pointer = Pointer::Advance;
    const char* algLabel = nullptr;  // the label while the calculator is in algebraic mode
    const char* labelEnd = "";       // after the field's text, for `withField`
};

enum class Kind : uint8_t {
    Empty,          // "": no step at all
    Listed,         // a row of the table
    Unlisted,       // no row; the pointer moves past it
    UnlistedPrefix, // two fields with a prefix other than 42..45; the pointer stays
    OwnLabel,       // three fields of an unknown pair, or four and more fields
};

struct Step {
    Kind kind = Kind::Empty;
    size_t fields = 0;
    const Row* row = nullptr;
    std::string_view operand;  // the last field of a two- or three-field code, for parVal
};

// Looks a key-code string up; `operand` points into `code`.
Step Find(std::string_view code);

// The step label of a key-code string.
std::string Label(std::string_view code);

// Every row, for whoever wants to walk the table.
const Row* begin();
const Row* end();

}  // namespace ProgramSteps
