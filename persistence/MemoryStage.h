#pragma once
// A copy of the calculator memory that a file is read into: the stack with
// LAST X, the financial registers and modes, the storage registers with
// their counts and the program lines. A file is checked in full against the
// copy and only then committed, so a bad file changes nothing.

#include <array>
#include <cstdint>
#include <string>

#include "engine/Calculator.h"

namespace File_Actions {

struct MemoryStage {
    std::array<double, Calculator::kStackSize> Stk;
    double N, xI, PV, PMT, FV;
    bool Begin, Odd;
    int64_t Group;
    std::array<double, Calculator::kRegisters> StoReg;
    std::array<int64_t, Calculator::kRegisters> Nj;
    std::array<std::string, Calculator::kProgramLines> PrgLst;

    static MemoryStage Current();
    void Commit() const;
};

// The members holding a double, by the names both memory files give them:
// the stack ("Stk" with "X", "Y", "Z", "T", "LX") and the financial
// registers ("Fin" with "N", "I", "PV", "PMT", "FV").
struct NumberMember {
    const char* section;
    const char* key;
    double MemoryStage::*field;
    int stackIndex;  // -1 when `field` is used
};

inline constexpr NumberMember kNumberMembers[] = {
    {"Stk", "LX", nullptr, 0},           {"Stk", "X", nullptr, 1},
    {"Stk", "Y", nullptr, 2},            {"Stk", "Z", nullptr, 3},
    {"Stk", "T", nullptr, 4},            {"Fin", "N", &MemoryStage::N, -1},
    {"Fin", "I", &MemoryStage::xI, -1},  {"Fin", "PV", &MemoryStage::PV, -1},
    {"Fin", "PMT", &MemoryStage::PMT, -1}, {"Fin", "FV", &MemoryStage::FV, -1},
};

inline double* Target(MemoryStage& s, const NumberMember& m) {
    return m.stackIndex >= 0 ? &s.Stk[static_cast<size_t>(m.stackIndex)] : &(s.*(m.field));
}
inline double Value(const MemoryStage& s, const NumberMember& m) {
    return m.stackIndex >= 0 ? s.Stk[static_cast<size_t>(m.stackIndex)] : s.*(m.field);
}

}  // namespace File_Actions
