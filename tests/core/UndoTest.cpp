// Undo records and the clear keys: what each clear records and clears, the
// Undo key writing values back and restoring backspaced entries one at a
// time, records it must not trust, and the cap on the record list.

#include <array>
#include <clocale>
#include <string>

#include "engine/ClearKeys.h"
#include "engine/Program.h"
#include "engine/Undo.h"
#include "tests/core/KeyNames.h"

namespace {

using Calculator::Fin;
using Calculator::Nj;
using Calculator::Stk;
using Calculator::StoReg;
using Calculator::UndoStack;
using Stack = std::array<double, 5>;

class UndoTest : public NamedKeyTest {
protected:
    // Every slot a clear can touch holds a distinct value.
    void FillSlots() {
        for (size_t j = 0; j < Calculator::kRegisters; ++j) {
            StoReg[j] = static_cast<double>(j) + 0.5;
            Nj[j] = static_cast<int64_t>(j) + 2;
        }
        Stk = {10.25, 11, 12, 13, 14};
        Fin->N = 360;
        Fin->xI = 0.5;
        Fin->PV = 100000;
        Fin->PMT = -599.55;
        Fin->FV = 1.5;
        Fin->Group = 12;
    }
    void ExpectRegisters(size_t first, size_t last, bool filled) {
        for (size_t j = first; j <= last; ++j) {
            EXPECT_EQ(StoReg[j], filled ? static_cast<double>(j) + 0.5 : 0.0) << "R" << j;
            EXPECT_EQ(Nj[j], filled ? static_cast<int64_t>(j) + 2 : 1) << "Nj" << j;
        }
    }
    void ExpectFinancial(bool filled) {
        EXPECT_EQ(Fin->N, filled ? 360 : 0);
        EXPECT_EQ(Fin->xI, filled ? 0.5 : 0);
        EXPECT_EQ(Fin->PV, filled ? 100000 : 0);
        EXPECT_EQ(Fin->PMT, filled ? -599.55 : 0);
        EXPECT_EQ(Fin->FV, filled ? 1.5 : 0);
    }
};

TEST_F(UndoTest, ClearRegThenUndoRestoresEverythingButGroup) {
    Global_Variables::bPrint = true;
    FillSlots();
    Key("CLEAR_REG");
    ExpectRegisters(0, 99, false);
    EXPECT_EQ(Stk, (Stack{0, 0, 0, 0, 0}));
    ExpectFinancial(false);
    EXPECT_EQ(Fin->Group, 1);
    EXPECT_TRUE(Calculator::bUndo);
    EXPECT_EQ(Calculator::LastFn, "42|35");
    EXPECT_EQ(UndoStack.size(), 110u);

    Key("Undo");
    ExpectRegisters(0, 99, true);
    EXPECT_EQ(Stk, (Stack{10.25, 11, 12, 13, 14}));
    ExpectFinancial(true);
    EXPECT_EQ(Fin->Group, 1);
    EXPECT_TRUE(UndoStack.empty());
    EXPECT_FALSE(Calculator::bUndo);
    EXPECT_EQ(port.rows, (std::vector<TapeRow>{{"Clear [ REG ]", " 0.00"}, {"[ Undo ]", " 11.00"}}));

    // A second Undo finds nothing to write back but still prints.
    Stk[1] = 3;
    Key("Undo");
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(port.rows.back(), (TapeRow{"[ Undo ]", " 3.00"}));
}

TEST_F(UndoTest, ClearSigmaRecordsRegistersOneToSixThenTheStack) {
    FillSlots();
    Key("CLEAR_\u03A3");
    const std::vector<std::string> expected = {
        "REG|1|1.5|3", "REG|2|2.5|4", "REG|3|3.5|5", "REG|4|4.5|6", "REG|5|5.5|7", "REG|6|6.5|8",
        "STK|1|11",    "STK|2|12",    "STK|3|13",    "STK|4|14",
    };
    EXPECT_EQ(UndoStack, expected);
    ExpectRegisters(1, 6, false);
    // Everything else stays.
    ExpectRegisters(0, 0, true);
    ExpectRegisters(7, 99, true);
    EXPECT_EQ(Stk, (Stack{10.25, 0, 0, 0, 0}));
    ExpectFinancial(true);
    EXPECT_EQ(Fin->Group, 12);
    Key("Undo");
    ExpectRegisters(0, 99, true);
    EXPECT_EQ(Stk, (Stack{10.25, 11, 12, 13, 14}));
}

TEST_F(UndoTest, ClearFinRecordsTheFiveRegisters) {
    FillSlots();
    Key("CLEAR_FIN");
    EXPECT_EQ(UndoStack, (std::vector<std::string>{"FIN|N|360", "FIN|I|0.5", "FIN|PV|1e+05", "FIN|PMT|-599.55",
                                                   "FIN|FV|1.5"}));
    ExpectFinancial(false);
    EXPECT_EQ(Fin->Group, 1);
    ExpectRegisters(0, 99, true);
    Key("Undo");
    ExpectFinancial(true);
}

TEST_F(UndoTest, ClearTapeRows) {
    const struct {
        const char* key;
        std::vector<TapeRow> rows;
    } cases[] = {
        {"CLEAR_\u03A3", {{"Clear [ \u2211 ]", " 0.00"}}},
        {"CLEAR_FIN", {{"", " 5.00"}, {"Clear [ FIN ]", ""}}},
        {"CLEAR_REG", {{"Clear [ REG ]", " 0.00"}}},
    };
    for (const auto& c : cases) {
        SetUp();
        port.Clear();
        Global_Variables::bPrint = true;
        Type("5");
        Key(c.key);
        EXPECT_EQ(port.rows, c.rows) << c.key;
        EXPECT_FALSE(Calculator::bEdit) << c.key;
    }
}

TEST_F(UndoTest, ClearsDropQueuedOperationsButNotThePendingFlag) {
    for (const char* key : {"CLEAR_\u03A3", "CLEAR_FIN", "CLEAR_REG"}) {
        SetUp();
        port.Clear();
        Settings_Vars::bALG = true;
        Press("2 +");
        Key(key);
        EXPECT_TRUE(Calculator::OpStack.empty()) << key;
        EXPECT_TRUE(Calculator::bPending) << key;
    }
}

TEST_F(UndoTest, ClearingTwiceFromTheKeyboardRecordsTheZeros) {
    FillSlots();
    Press("CLEAR_\u03A3 CLEAR_\u03A3 Undo");
    ExpectRegisters(1, 6, false);
    EXPECT_EQ(Stk, (Stack{10.25, 0, 0, 0, 0}));
}

// A program running the same clear on two lines in a row: the second one
// finds its own code in LastFn, clears again and records nothing.
TEST_F(UndoTest, RepeatedClearStepLeavesNothingToUndo) {
    FillSlots();
    Calculator::Key4235();
    Calculator::Key4235();
    ExpectRegisters(0, 99, false);
    EXPECT_TRUE(UndoStack.empty());
    EXPECT_FALSE(Calculator::bUndo);
    EXPECT_EQ(Calculator::LastFn, "");
}

TEST_F(UndoTest, RecordsOutliveTheMark) {
    FillSlots();
    Press("CLEAR_REG 4 ENTER");
    EXPECT_FALSE(Calculator::bUndo);
    Key("Undo");
    ExpectRegisters(0, 99, true);
}

struct EntryCase {
    const char* name;
    const char* keys;
    const char* entry;  // editNum afterwards
    double x;
    bool edit;
    bool undoMark;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name << ": " << c.keys; }

class UndoEntry : public UndoTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(UndoEntry, RestoresBackspacedEntries) {
    const EntryCase& c = GetParam();
    Press(c.keys);
    EXPECT_EQ(Calculator::editNum, c.entry);
    EXPECT_EQ(X(), c.x);
    EXPECT_EQ(Calculator::bEdit, c.edit);
    EXPECT_EQ(Calculator::bUndo, c.undoMark);
}

const EntryCase kEntryCases[] = {
    {"one_backspace_per_undo", "123 \u232B \u232B Undo", "+12", 12, true, true},
    {"last_backspace_clears_mark", "123 \u232B \u232B Undo Undo", "+123", 123, true, false},
    // Restored as entry text, but the ended entry is not reopened.
    {"after_enter", "123 \u232B ENTER Undo", "+123", 123, false, false},
    {"next_digit_starts_new_entry", "123 \u232B ENTER Undo 4", "+4", 4, true, false},
    {"exponent_entry", "15e3c \u232B Undo", "+15E-03", 0.015, true, false},
    {"empty_list_ends_entry", "42 Undo", "+42", 42, false, false},
};

INSTANTIATE_TEST_SUITE_P(Undo, UndoEntry, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoTest, EntryUndoShowsTheEntryAndPrintsNothing) {
    Global_Variables::bPrint = true;
    Press("123 \u232B");
    port.Clear();
    Key("Undo");
    EXPECT_TRUE(port.rows.empty());
    Calculator::DisplayEdit();
    const std::string shown = Calculator::dspLine;
    Press("\u232B Undo");
    EXPECT_EQ(Calculator::dspLine, shown);
}

TEST_F(UndoTest, OlderClearsComeBackInTheOldestValue) {
    // X = 5, CLx, 7, CLx, Undo: both records are written back, the older last.
    Press("5 CLx 7 CLx Undo");
    EXPECT_EQ(X(), 5);
}

TEST_F(UndoTest, ProgramLinesComeBackWhole) {
    Calculator::bPrgMode = true;
    Calculator::prgLine = 7;
    UndoStack = {"PRG|0|42|26", "PRG|7|43|33|005", "PRG|8|25"};
    Key("Undo");
    EXPECT_EQ(Calculator::PrgLst[0], "42|26");
    EXPECT_EQ(Calculator::PrgLst[7], "43|33|005");
    EXPECT_EQ(Calculator::PrgLst[8], "25");
    // In program mode the closing shows the current line.
    const std::string shown = Calculator::dspLine;
    Calculator::DisplayPrg();
    EXPECT_EQ(Calculator::dspLine, shown);
}

// Records are ours, but an index read back is never trusted: anything out of
// range, not a number or not finite is skipped, and the good records around
// it are still written back.
TEST_F(UndoTest, MalformedRecordsAreSkipped) {
    Stk = {1, 2, 3, 4, 5};
    UndoStack = {
        "STK|5|9",     "STK|-1|9",        "STK|x|9",       "STK|1",       "STK|1|nan",   "STK|1|1e999",
        "STK|1|9|9",   "REG|100|1|1",     "REG|-1|1|1",    "REG|1e30|1|1", "REG|3|1",     "REG|3|1|1e30",
        "REG|3|1|x",   "PRG|1000|35",     "PRG|-1|35",     "PRG|x|35",    "FIN|Q|3",     "FIN|PV|inf",
        "XYZ|1|2",     "",                "|",             "STK|2|4.5",   "REG|3|2.5|7", "REG|4|1|3.9",
        "FIN|pmt|-10", "STK|1.9|8",       "PRG|999|33",
    };
    Key("Undo");
    EXPECT_EQ(Stk, (Stack{1, 8, 4.5, 4, 5}));
    EXPECT_EQ(StoReg[3], 2.5);
    EXPECT_EQ(Nj[3], 7);
    EXPECT_EQ(StoReg[4], 1);
    EXPECT_EQ(Nj[4], 3);  // counts truncate toward zero
    EXPECT_EQ(Fin->PMT, -10);
    EXPECT_EQ(Fin->PV, 0);
    EXPECT_EQ(Calculator::PrgLst[999], "33");
    EXPECT_EQ(StoReg[0], 0);
    EXPECT_EQ(StoReg[1], 0);
    EXPECT_TRUE(UndoStack.empty());
}

TEST_F(UndoTest, CountsComeBackExactly) {
    Nj[5] = 9007199254740993;  // beyond a double's whole numbers
    UndoStack = {Calculator::RegisterRecord(5)};
    Nj[5] = 1;
    Key("Undo");
    EXPECT_EQ(Nj[5], 9007199254740993);
}

TEST_F(UndoTest, ValuesSurviveACommaLocale) {
    // The program's own separators and, where the machine has one, a process
    // locale with a decimal comma must not change the record text.
    Settings_Vars::decSep = ",";
    Settings_Vars::thSep = ".";
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    Stk[1] = 1.5;
    Key("CLx");
    EXPECT_EQ(UndoStack, (std::vector<std::string>{"STK|1|1.5"}));
    Key("Undo");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(X(), 1.5);
}

TEST_F(UndoTest, TheListKeepsTheNewestRecords) {
    for (size_t i = 0; i < Calculator::kUndoLimit; ++i) Calculator::AddUndoRecord("STK|2|" + std::to_string(i));
    ASSERT_EQ(UndoStack.size(), Calculator::kUndoLimit);
    // A program loop of CLx keeps appending; the oldest record falls off.
    Stk[1] = 77;
    Key("CLx");
    EXPECT_EQ(UndoStack.size(), Calculator::kUndoLimit);
    EXPECT_EQ(UndoStack.front(), "STK|2|1");
    EXPECT_EQ(UndoStack.back(), "STK|1|77");
    Key("Undo");
    EXPECT_EQ(Stk[2], 1);
    EXPECT_EQ(X(), 77);
}

}  // namespace
