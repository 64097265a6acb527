#include "engine/Undo.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"

namespace Calculator {

namespace {

double* FinField(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (name == "N") return &Fin->N;
    if (name == "I") return &Fin->xI;
    if (name == "PV") return &Fin->PV;
    if (name == "PMT") return &Fin->PMT;
    if (name == "FV") return &Fin->FV;
    return nullptr;
}

std::vector<std::string_view> Fields(std::string_view record) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t bar = record.find('|', start);
        out.push_back(record.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

// An index or count field, truncated toward zero; nothing when it is no
// number or lies outside [lo, hi]. The list is ours, but a slot number read
// back is never trusted to index an array unchecked.
std::optional<int64_t> WholeField(std::string_view text, int64_t lo, int64_t hi) {
    int64_t exact = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), exact);
    if (ec == std::errc() && end == text.data() + text.size()) {
        if (exact < lo || exact > hi) return std::nullopt;
        return exact;
    }
    auto v = NumText::ParseNumber(text);
    if (!v) return std::nullopt;
    const double whole = std::trunc(*v);
    if (!Global_Methods::InRange(whole, static_cast<double>(lo), static_cast<double>(hi))) return std::nullopt;
    return static_cast<int64_t>(whole);
}

// Writes one "STK", "REG", "FIN" or "PRG" record back; anything malformed or
// of another kind is skipped.
void WriteBack(std::string_view record) {
    const auto f = Fields(record);
    if (f[0] == "STK" && f.size() == 3) {
        auto i = WholeField(f[1], 0, static_cast<int64_t>(kStackSize) - 1);
        auto v = NumText::ParseNumber(f[2]);
        if (i && v) Stk[static_cast<size_t>(*i)] = *v;
    } else if (f[0] == "REG" && f.size() == 4) {
        auto j = WholeField(f[1], 0, static_cast<int64_t>(kRegisters) - 1);
        auto v = NumText::ParseNumber(f[2]);
        // A count outside the signed 64-bit range cannot be held; such a record is skipped.
        auto n = WholeField(f[3], std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        if (j && v && n) {
            StoReg[static_cast<size_t>(*j)] = *v;
            Nj[static_cast<size_t>(*j)] = *n;
        }
    } else if (f[0] == "FIN" && f.size() == 3) {
        double* field = FinField(std::string(f[1]));
        auto v = NumText::ParseNumber(f[2]);
        if (field && v) *field = *v;
    } else if (f[0] == "PRG" && f.size() >= 3) {
        auto line = WholeField(f[1], 0, static_cast<int64_t>(kProgramLines) - 1);
        // The code is everything after the second "|": a GTO step keeps its operand.
        const size_t codeAt = f[0].size() + 1 + f[1].size() + 1;
        if (line) PrgLst[static_cast<size_t>(*line)] = std::string(record.substr(codeAt));
    }
}

bool AnyEntryRecord() {
    for (const auto& r : UndoStack)
        if (r.starts_with("DEL|")) return true;
    return false;
}

// Brings back the entry as it was before a backspace, and ends the key there:
// an entry in progress stays in progress.
void RestoreEntry(size_t at) {
    editNum = UndoStack[at].substr(4);
    const double v = NumText::Val(editNum);
    Stk[1] = std::isfinite(v) ? v : 0.0;
    DisplayEdit();
    UndoStack.erase(UndoStack.begin() + static_cast<std::ptrdiff_t>(at));
    bUndo = AnyEntryRecord();
    if (!bUndo) UndoStack.clear();
    LastFn.clear();
}

}  // namespace

void AddUndoRecord(const std::string& record) {
    UndoStack.push_back(record);
    if (UndoStack.size() > kUndoLimit)
        UndoStack.erase(UndoStack.begin(), UndoStack.begin() + static_cast<std::ptrdiff_t>(UndoStack.size() - kUndoLimit));
}

std::string StackRecord(size_t index) { return "STK|" + std::to_string(index) + "|" + NumText::Invariant(Stk[index]); }

std::string RegisterRecord(size_t index) {
    return "REG|" + std::to_string(index) + "|" + NumText::Invariant(StoReg[index]) + "|" + std::to_string(Nj[index]);
}

std::string FinRecord(const std::string& name) {
    const double* field = FinField(name);
    return "FIN|" + name + "|" + NumText::Invariant(field ? *field : 0.0);
}

std::string ProgramRecord(size_t line) { return "PRG|" + std::to_string(line) + "|" + PrgLst[line]; }

void Key4310() {
    for (size_t k = UndoStack.size(); k-- > 0;) {
        if (UndoStack[k].starts_with("DEL|")) {
            RestoreEntry(k);
            return;
        }
        WriteBack(UndoStack[k]);
    }
    UndoStack.clear();
    bUndo = false;
    EndOfEditing();
    Global_Methods::PrintRow("[ Undo ]", Global_Methods::Display(Stk[1]));
}

}  // namespace Calculator
