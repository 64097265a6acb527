/*
 * Maps the key-code strings that program lines hold to the key operations a running program calls
 * and to the labels shown for them. A fixed table of rows is used: each row gives a field count, a
 * prefix or pair, and a range of values for the last field. On first use the table is expanded
 * into hash maps keyed by one packed integer, with rows that take any operand kept apart by pair.
 * Find splits a code on '|', takes a path by field count and returns a Step whose kind tells the
 * runner whether a row matched and whether the pointer moves. Label builds its text from the same
 * Find, and begin and end expose the raw rows.
 */
#include "engine/ProgramSteps.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/Algebraic.h"
#include "engine/Calculator.h"
#include "engine/ClearKeys.h"
#include "engine/Program.h"
#include "engine/SettingsVars.h"
#include "engine/StepCode.h"
#include "finance/BondKeys.h"
#include "finance/CashFlowKeys.h"
#include "finance/DateKeys.h"
#include "finance/DprcKeys.h"
#include "finance/TvmKeys.h"
#include "keys/ArithKeys.h"
#include "keys/MathKeys.h"
#include "keys/RecallArith.h"
#include "keys/RecallG.h"
#include "keys/RegisterArith.h"
#include "keys/StackKeys.h"
#include "keys/StatsKeys.h"
#include "keys/StorageKeys.h"

namespace ProgramSteps {

namespace {

using namespace Calculator;

// A lo of -1 marks a row that accepts any operand. The Index stores such a row by pair alone,
// without expanding its range, and Find checks these rows before any exact lookup. Their key
// operation must therefore judge the operand itself, as GTO does when it refuses a line outside
// 0..999.
constexpr int32_t kAny = -1;  // lo of a row that takes any operand

// clang-format off
const Row kRows[] = {
    // One field: the plain keys.
    {1, 0, 0, 0, "[ ", true, [] { Key0_9(0); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 1, 1, "[ ", true, [] { Key0_9(1); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 2, 2, "[ ", true, [] { Key0_9(2); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 3, 3, "[ ", true, [] { Key0_9(3); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 4, 4, "[ ", true, [] { Key0_9(4); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 5, 5, "[ ", true, [] { Key0_9(5); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 6, 6, "[ ", true, [] { Key0_9(6); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 7, 7, "[ ", true, [] { Key0_9(7); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 8, 8, "[ ", true, [] { Key0_9(8); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 9, 9, "[ ", true, [] { Key0_9(9); }, Pointer::Advance, nullptr, " ]"},
    {1, 0, 10, 10, "[ ÷ ]", false, Key10},
    {1, 0, 11, 11, "[ n ]", false, Key11},
    {1, 0, 12, 12, "[ i ]", false, Key12},
    {1, 0, 13, 13, "[ PV ]", false, Key13},
    {1, 0, 14, 14, "[ PMT ]", false, Key14},
    {1, 0, 15, 15, "[ FV ]", false, Key15},
    {1, 0, 16, 16, "[ CHS ]", false, Key16},
    {1, 0, 20, 20, "[ x ]", false, Key20},
    {1, 0, 21, 21, "[ y^x ]", false, Key21},
    {1, 0, 22, 22, "[ 1/x ]", false, Key22},
    {1, 0, 23, 23, "[ %T ]", false, Key23},
    {1, 0, 24, 24, "[ ∆% ]", false, Key24},
    {1, 0, 25, 25, "[ % ]", false, Key25},
    {1, 0, 26, 26, "[ EXX ]", false, Key26},
    {1, 0, 30, 30, "[ - ]", false, Key30},
    {1, 0, 31, 31, "[ R/S ]", false, Key31},
    {1, 0, 33, 33, "[ R↓ ]", false, Key33},
    {1, 0, 34, 34, "[ X⇄Y ]", false, Key34},
    {1, 0, 35, 35, "[ CLX ]", false, Key35},
    {1, 0, 36, 36, "[ ENTER ]", false, Key36, Pointer::Advance, "[ = ]"},
    {1, 0, 40, 40, "[ + ]", false, Key40},
    {1, 0, 48, 48, "[ • ]", false, Key48},
    {1, 0, 49, 49, "[ ∑+ ]", false, Key49},

    // f
    {2, 42, 0, 9, "[ f ] ", true, Key4209},
    {2, 42, 11, 11, "[ f ] [ AMORT ]", false, Key4211},
    {2, 42, 12, 12, "[ f ] [ INT ]", false, Key4212},
    {2, 42, 13, 13, "[ f ] [ NPV ]", false, Key4213},
    {2, 42, 14, 14, "[ f ] [ RND ]", false, Key4214},
    {2, 42, 15, 15, "[ f ] [ IRR ]", false, Key4215},
    {2, 42, 16, 16, "[ f ] [ RPN ]", false, Key4216},
    {2, 42, 21, 21, "[ f ] [ PRICE ]", false, Key4221},
    {2, 42, 22, 22, "[ f ] [ YTM ]", false, Key4222},
    {2, 42, 23, 23, "[ f ] [ SL ]", false, Key4223},
    {2, 42, 24, 24, "[ f ] [ SOYD ]", false, Key4224},
    {2, 42, 25, 25, "[ f ] [ DB ]", false, Key4225},
    {2, 42, 26, 26, "[ f ] [ ALG ]", false, Key4226},
    {2, 42, 32, 32, "[ f ] [ clear ∑ ]", false, Key4232},
    {2, 42, 34, 34, "[ f ] [ clear FIN ]", false, Key4234},
    {2, 42, 35, 35, "[ f ] [ clear REG ]", false, Key4235},
    // f . is stored in program mode, so it runs as the SCI key it is.
    {2, 42, 48, 48, "[ f ] [ SCI ]", false, Key4248},

    // g
    {2, 43, 0, 0, "[ g ] [ ẍ ]", false, Key430},
    {2, 43, 1, 1, "[ g ] [ ẋ,r ]", false, Key431},
    {2, 43, 2, 2, "[ g ] [ ẏ,r ]", false, Key432},
    {2, 43, 3, 3, "[ g ] [ n! ]", false, Key433},
    {2, 43, 4, 4, "[ g ] [ D.MY ]", false, Key434},
    {2, 43, 5, 5, "[ g ] [ M.DY ]", false, Key435},
    {2, 43, 6, 6, "[ g ] [ ẋ,w ]", false, Key436},
    {2, 43, 7, 7, "[ g ] [ BEG ]", false, Key437},
    {2, 43, 8, 8, "[ g ] [ END ]", false, Key438},
    {2, 43, 11, 11, "[ g ] [ 12x ]", false, Key4311},
    {2, 43, 12, 12, "[ g ] [ 12÷ ]", false, Key4312},
    {2, 43, 13, 13, "[ g ] [ CFo ]", false, Key4313},
    {2, 43, 14, 14, "[ g ] [ CFj ]", false, Key4314},
    {2, 43, 15, 15, "[ g ] [ Nj ]", false, Key4315},
    {2, 43, 16, 16, "[ g ] [ DATE ]", false, Key4316},
    {2, 43, 20, 20, "[ g ] [ x² ]", false, Key4320},
    {2, 43, 21, 21, "[ g ] [ √x ]", false, Key4321},
    {2, 43, 22, 22, "[ g ] [ eˣ ]", false, Key4322},
    {2, 43, 23, 23, "[ g ] [ LN ]", false, Key4323},
    {2, 43, 24, 24, "[ g ] [ FRAC ]", false, Key4324},
    {2, 43, 25, 25, "[ g ] [ INTG ]", false, Key4325},
    {2, 43, 26, 26, "[ g ] [ ∆DYS ]", false, Key4326},
    {2, 43, 31, 31, "[ g ] [ PSE ]", false, Key4331},
    {2, 43, 34, 34, "[ g ] [ X<Y? ]", false, Key4334, Pointer::Own},
    {2, 43, 35, 35, "[ g ] [ X=0? ]", false, Key4335, Pointer::Own},
    {2, 43, 36, 36, "[ g ] [ LSTX ]", false, Key4336},
    {2, 43, 40, 40, "[ g ] [ LSTX ]", false, Key4340},
    {2, 43, 44, 44, "[ g ] [ ( ]", false, Key4344},
    {2, 43, 45, 45, "[ g ] [ ) ]", false, Key4345},
    {2, 43, 48, 48, "[ g ] [ s ]", false, Key4348},
    {2, 43, 49, 49, "[ g ] [ ∑- ]", false, Key4349},

    // STO
    {2, 44, 0, 10, "[ STO ] ", true, Key44},
    {2, 44, 11, 11, "[ STO ] [ n ]", false, Key4411},
    {2, 44, 12, 12, "[ STO ] [ i ]", false, Key4412},
    {2, 44, 13, 13, "[ STO ] [ PV ]", false, Key4413},
    {2, 44, 14, 14, "[ STO ] [ PMT ]", false, Key4414},
    {2, 44, 15, 15, "[ STO ] [ FV ]", false, Key4415},
    {2, 44, 26, 26, "[ STO ] [ EXX ]", false, Key4426},

    // RCL
    {2, 45, 0, 9, "[ RCL ] ", true, Key45},
    {2, 45, 11, 11, "[ RCL ] [ n ]", false, Key4511},
    {2, 45, 12, 12, "[ RCL ] [ i ]", false, Key4512},
    {2, 45, 13, 13, "[ RCL ] [ PV ]", false, Key4513},
    {2, 45, 14, 14, "[ RCL ] [ PMT ]", false, Key4514},
    {2, 45, 15, 15, "[ RCL ] [ FV ]", false, Key4515},
    {2, 45, 49, 49, "[ RCL ] [ ∑+ ]", false, Key4549},

    // Three fields: GTO, STO . and RCL . take any operand; their key
    // operations judge it.
    {3, 4333, kAny, kAny, "[ g ] [ GTO ] ", true, Key4333, Pointer::Own},
    {3, 4448, kAny, kAny, "[ STO ] 1", true, Key4448},
    {3, 4548, kAny, kAny, "[ RCL ] 1", true, Key4548},

    // Storage-register arithmetic.
    {3, 4410, 0, 9, "[ STO ] [ ÷ ] ", true, Key4410},
    {3, 4410, 11, 11, "[ STO ] [ ÷ ] [ n ]", false, Key441011},
    {3, 4410, 12, 12, "[ STO ] [ ÷ ] [ i ]", false, Key441012},
    {3, 4410, 13, 13, "[ STO ] [ ÷ ] [ PV ]", false, Key441013},
    {3, 4410, 14, 14, "[ STO ] [ ÷ ] [ PMT ]", false, Key441014},
    {3, 4410, 15, 15, "[ STO ] [ ÷ ] [ FV ]", false, Key441015},
    {3, 4420, 0, 9, "[ STO ] [ x ] ", true, Key4420},
    {3, 4420, 11, 11, "[ STO ] [ x ] [ n ]", false, Key442011},
    {3, 4420, 12, 12, "[ STO ] [ x ] [ i ]", false, Key442012},
    {3, 4420, 13, 13, "[ STO ] [ x ] [ PV ]", false, Key442013},
    {3, 4420, 14, 14, "[ STO ] [ x ] [ PMT ]", false, Key442014},
    {3, 4420, 15, 15, "[ STO ] [ x ] [ FV ]", false, Key442015},
    {3, 4421, 0, 9, "[ STO ] [ ^ ] ", true, Key4421},
    {3, 4421, 11, 11, "[ STO ] [ ^ ] [ n ]", false, Key442111},
    {3, 4421, 12, 12, "[ STO ] [ ^ ] [ i ]", false, Key442112},
    {3, 4421, 13, 13, "[ STO ] [ ^ ] [ PV ]", false, Key442113},
    {3, 4421, 14, 14, "[ STO ] [ ^ ] [ PMT ]", false, Key442114},
    {3, 4421, 15, 15, "[ STO ] [ ^ ] [ FV ]", false, Key442115},
    {3, 4430, 0, 9, "[ STO ] [ - ] ", true, Key4430},
    {3, 4430, 11, 11, "[ STO ] [ - ] [ n ]", false, Key443011},
    {3, 4430, 12, 12, "[ STO ] [ - ] [ i ]", false, Key443012},
    {3, 4430, 13, 13, "[ STO ] [ - ] [ PV ]", false, Key443013},
    {3, 4430, 14, 14, "[ STO ] [ - ] [ PMT ]", false, Key443014},
    {3, 4430, 15, 15, "[ STO ] [ - ] [ FV ]", false, Key443015},
    {3, 4440, 0, 9, "[ STO ] [ + ] ", true, Key4440},
    {3, 4440, 11, 11, "[ STO ] [ + ] [ n ]", false, Key444011},
    {3, 4440, 12, 12, "[ STO ] [ + ] [ i ]", false, Key444012},
    {3, 4440, 13, 13, "[ STO ] [ + ] [ PV ]", false, Key444013},
    {3, 4440, 14, 14, "[ STO ] [ + ] [ PMT ]", false, Key444014},
    {3, 4440, 15, 15, "[ STO ] [ + ] [ FV ]", false, Key444015},

    // Recall arithmetic.
    {3, 4510, 0, 9, "[ RCL ] [ ÷ ] ", true, Key4510},
    {3, 4510, 11, 11, "[ RCL ] [ ÷ ] [ n ]", false, Key451011},
    {3, 4510, 12, 12, "[ RCL ] [ ÷ ] [ i ]", false, Key451012},
    {3, 4510, 13, 13, "[ RCL ] [ ÷ ] [ PV ]", false, Key451013},
    {3, 4510, 14, 14, "[ RCL ] [ ÷ ] [ PMT ]", false, Key451014},
    {3, 4510, 15, 15, "[ RCL ] [ ÷ ] [ FV ]", false, Key451015},
    {3, 4520, 0, 9, "[ RCL ] [ x ] ", true, Key4520},
    {3, 4520, 11, 11, "[ RCL ] [ x ] [ n ]", false, Key452011},
    {3, 4520, 12, 12, "[ RCL ] [ x ] [ i ]", false, Key452012},
    {3, 4520, 13, 13, "[ RCL ] [ x ] [ PV ]", false, Key452013},
    {3, 4520, 14, 14, "[ RCL ] [ x ] [ PMT ]", false, Key452014},
    {3, 4520, 15, 15, "[ RCL ] [ x ] [ FV ]", false, Key452015},
    {3, 4521, 0, 9, "[ RCL ] [ ^ ] ", true, Key4521},
    {3, 4521, 11, 11, "[ RCL ] [ ^ ] [ n ]", false, Key452111},
    {3, 4521, 12, 12, "[ RCL ] [ ^ ] [ i ]", false, Key452112},
    {3, 4521, 13, 13, "[ RCL ] [ ^ ] [ PV ]", false, Key452113},
    {3, 4521, 14, 14, "[ RCL ] [ ^ ] [ PMT ]", false, Key452114},
    {3, 4521, 15, 15, "[ RCL ] [ ^ ] [ FV ]", false, Key452115},
    {3, 4530, 0, 9, "[ RCL ] [ - ] ", true, Key4530},
    {3, 4530, 11, 11, "[ RCL ] [ - ] [ n ]", false, Key453011},
    {3, 4530, 12, 12, "[ RCL ] [ - ] [ i ]", false, Key453012},
    {3, 4530, 13, 13, "[ RCL ] [ - ] [ PV ]", false, Key453013},
    {3, 4530, 14, 14, "[ RCL ] [ - ] [ PMT ]", false, Key453014},
    {3, 4530, 15, 15, "[ RCL ] [ - ] [ FV ]", false, Key453015},
    {3, 4540, 0, 9, "[ RCL ] [ + ] ", true, Key4540},
    {3, 4540, 11, 11, "[ RCL ] [ + ] [ n ]", false, Key454011},
    {3, 4540, 12, 12, "[ RCL ] [ + ] [ i ]", false, Key454012},
    {3, 4540, 13, 13, "[ RCL ] [ + ] [ PV ]", false, Key454013},
    {3, 4540, 14, 14, "[ RCL ] [ + ] [ PMT ]", false, Key454014},
    {3, 4540, 15, 15, "[ RCL ] [ + ] [ FV ]", false, Key454015},

    // RCL g: a digit recalls its register as RCL does (the dispatcher stores
    // RCL g d as such a step), then the IRR seed and the values behind the g
    // functions of n to FV.
    {3, 4543, 0, 9, "[ RCL ] [ g ] ", true, Key45},
    {3, 4543, 11, 11, "[ RCL ] [ g ] [ 12x ]", false, Key454311},
    {3, 4543, 12, 12, "[ RCL ] [ g ] [ 12÷ ]", false, Key454312},
    {3, 4543, 13, 13, "[ RCL ] [ g ] [ CFo ]", false, Key454313},
    {3, 4543, 14, 14, "[ RCL ] [ g ] [ CFj ]", false, Key454314},
    {3, 4543, 15, 15, "[ RCL ] [ g ] [ Nj ]", false, Key454315},
    {3, 4543, 31, 31, "[ RCL ] [ g ] [ R/S ]", false, Key454331},
};
// clang-format on

// The rows by (fields, key, value); the any-operand rows by pair.
int64_t IndexKey(int64_t fields, int64_t key, int64_t value) { return (fields * 10000 + key) * 1000 + value; }

// The lookup built from kRows. IndexKey packs (fields, key, value) as
// (fields*10000+key)*1000+value. For STO ÷ register 5 that is (3*10000+4410)*1000+5 = 34410005.
// Keys stay below 10000 and accepted values below 100, so different triples never share an
// integer.
struct Index {
    // Holds one entry for every value in each row's lo..hi, pointing into the static table. If two
    // rows ever covered the same triple, emplace would keep the earlier row.
    std::unordered_map<int64_t, const Row*> exact;
    // Holds the rows whose lo is kAny, keyed by pair only: 4333, 4448 and 4548.
    std::unordered_map<int64_t, const Row*> anyOperand;
    // Holds every pair that has at least one three-field row. Find uses it to tell an unknown pair
    // (OwnLabel, shown as raw text) from a known pair with an unlisted operand (Unlisted, no
    // label).
    std::unordered_set<int64_t> pairs;

    // Runs once. The stored pointers address kRows, which lives for the whole program, so they
    // stay valid.
    Index() {
        for (const Row& row : kRows) {
            if (row.fields == 3) pairs.insert(row.key);
            if (row.lo == kAny) {
                anyOperand.emplace(row.key, &row);
                continue;
            }
            // Expands a row's range into single entries. For example, {2, 44, 0, 10} adds eleven
            // entries, STO 0 through STO 10, all sharing one row.
            for (int32_t v = row.lo; v <= row.hi; ++v) exact.emplace(IndexKey(row.fields, row.key, v), &row);
        }
    }

    // Returns null when the field did not read as a number or lies outside 0..99. A code such as
    // "44|150" therefore becomes Unlisted without a lookup.
    const Row* Exact(int64_t fields, int64_t key, std::optional<int64_t> value) const {
        if (!value || *value < 0 || *value > 99) return nullptr;
        auto it = exact.find(IndexKey(fields, key, *value));
        return it == exact.end() ? nullptr : it->second;
    }
};

// The index is a function-local static, built on the first Find or Label call. C++ makes that
// first construction happen once even if several threads call at the same time.
const Index& TheIndex() {
    static const Index index;
    return index;
}

// Matches the field's text exactly, unlike the numeric reading used for other fields. So "042" is
// not taken as prefix 42, and such a code becomes UnlistedPrefix.
int32_t PrefixOf(std::string_view field) {
    if (field == "42") return 42;
    if (field == "43") return 43;
    if (field == "44") return 44;
    if (field == "45") return 45;
    return 0;
}

}  // namespace

// Classifies a code by its number of fields. The kind it returns decides both the label and
// whether ExecuteCommand moves the pointer.
Step Find(std::string_view code) {
    const Index& index = TheIndex();
    // Split counts every field but stores only as many as its array holds, so the count alone
    // drives the switch below.
    StepCode::Fields f = StepCode::Split(code);
    Step step;
    step.fields = f.count;
    switch (f.count) {
        // An empty code keeps Kind::Empty and a null row. It has no operand and no label.
        case 0:
            return step;
        case 1:
            // A one-field code uses key 0. For example, "36" finds the ENTER row, while "50" finds
            // no row and becomes Unlisted.
            step.row = index.Exact(1, 0, StepCode::Value(f.text[0]));
            break;
        case 2: {
            // The operand is set before the prefix is checked, so an unknown prefix still carries
            // its last field for parVal.
            step.operand = f.text[1];
            int32_t prefix = PrefixOf(f.text[0]);
            // ExecuteCommand leaves the pointer on a step of this kind after reporting it.
            if (prefix == 0) {
                step.kind = Kind::UnlistedPrefix;
                return step;
            }
            step.row = index.Exact(2, prefix, StepCode::Value(f.text[1]));
            break;
        }
        case 3: {
            step.operand = f.text[2];
            // Reads both leading fields as numbers, so "44|10|5" gives pair 4410. If either field
            // is unreadable, or the pair has no three-field row, the whole code is shown as it
            // stands.
            auto pair = StepCode::Pair(f.text[0], f.text[1]);
            if (!pair || !index.pairs.contains(*pair)) {
                step.kind = Kind::OwnLabel;
                return step;
            }
            auto any = index.anyOperand.find(*pair);
            // A row that takes any operand wins over exact lookup. Otherwise the third field picks
            // the row; for example, "45|43|31" gives RCL g R/S.
            step.row = any != index.anyOperand.end() ? any->second : index.Exact(3, *pair, StepCode::Value(f.text[2]));
            break;
        }
        // Codes with four or more fields match no row and are shown as their raw text.
        default:
            step.kind = Kind::OwnLabel;
            return step;
    }
    // A known prefix or pair whose last field matched no row is Unlisted, and the runner moves
    // past it.
    step.kind = step.row ? Kind::Listed : Kind::Unlisted;
    return step;
}

// Builds the tape and memory-viewer text for a code through the same Find the runner uses.
std::string Label(std::string_view code) {
    Step step = Find(code);
    switch (step.kind) {
        case Kind::Listed: {
            const Row& row = *step.row;
            // In the table only ENTER has an algLabel; while algebraic mode is on it reads "[ =
            // ]".
            if (row.algLabel && Settings_Vars::bALG) return row.algLabel;
            if (!row.withField) return row.label;
            // The field's own text, as the code holds it ("005" stays "005").
            std::string_view field = row.fields == 1 ? code : step.operand;
            return std::string(row.label) + std::string(field) + row.labelEnd;
        }
        // Unknown pairs and codes with four or more fields appear as the raw code. Empty, Unlisted
        // and UnlistedPrefix codes get an empty label.
        case Kind::OwnLabel:
            return std::string(code);
        default:
            return "";
    }
}

// Returns pointers into the static table, valid for the whole run. Walking begin to end visits
// every row in table order.
const Row* begin() { return std::begin(kRows); }
const Row* end() { return std::end(kRows); }

}  // namespace ProgramSteps
