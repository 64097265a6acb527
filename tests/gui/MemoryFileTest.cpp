/*
 * Checks the memory auto-save and auto-load through Memory.txt in the folder the FileTest fixture
 * provides. MemoryAutoSave writes the stack, financial registers, storage registers with their
 * counts and the non-empty program lines as one compact JSON object, and returns an error text
 * that is empty on success. MemoryAutoLoad reads that file into the reset calculator and returns a
 * note with found, applied and message. Loading is lenient per member and ignores names and
 * indexes it does not know, but a value of the wrong type or beyond what its field holds rejects
 * the whole file, which is then set aside unchanged.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "persistence/FileActions.h"
#include "tests/gui/FileTestSupport.h"

namespace {

using File_Actions::MemoryAutoLoad;
using File_Actions::MemoryAutoSave;
namespace C = Calculator;

class MemoryFileTest : public FileTest {
protected:
    // Loads a file holding `json` into the freshly reset calculator.
    File_Actions::LoadNote Load(const QByteArray& json) {
        // Put writes the bytes as Memory.txt, where MemoryAutoLoad looks for them.
        Put(QStringLiteral("Memory.txt"), json);
        return MemoryAutoLoad();
    }
};

TEST_F(MemoryFileTest, EveryPartOfTheMemorySurvivesARestart) {
    FillStackAndFinance();
    TvmBrain& f = *C::Fin;
    for (size_t i = 0; i < C::kRegisters; ++i) {
        // Values are (i − 50) / 7 scaled by powers of ten from 1e-4 to 1e4, so they include
        // negatives and zero; counts run from 1 to 99. A lossy number format would show up as a
        // mismatch.
        C::StoReg[i] = (static_cast<double>(i) - 50) / 7.0 * std::pow(10.0, static_cast<double>(i % 9) - 4);
        C::Nj[i] = 1 + static_cast<int64_t>(i % 99);
    }
    C::PrgLst[0] = "42|26";
    C::PrgLst[1] = "44|40|3";
    C::PrgLst[3] = "43|33|005";  // line 2 left empty
    C::PrgLst[999] = "any text at all: ÷ ∑ \"quoted\"";
    const auto before = std::make_tuple(C::Stk, f.N, f.xI, f.PV, f.PMT, f.FV, f.Begin, f.Odd, f.Group, C::StoReg,
                                        C::Nj, C::PrgLst);

    ASSERT_EQ(MemoryAutoSave(), QString());
    // InitMemory resets everything, so only the file's contents can bring the values back.
    C::InitMemory();
    const auto note = MemoryAutoLoad();
    ASSERT_TRUE(note.applied) << note.message.toStdString();
    EXPECT_EQ(std::make_tuple(C::Stk, f.N, f.xI, f.PV, f.PMT, f.FV, f.Begin, f.Odd, f.Group, C::StoReg, C::Nj,
                              C::PrgLst),
              before);
    EXPECT_EQ(C::PrgLst[2], "");

    const QJsonObject o = Object(QStringLiteral("Memory.txt"));
    EXPECT_EQ(o.size(), 214 + 4);
    EXPECT_EQ(o.value("TYPE"), QJsonValue("MEMORY"));
    EXPECT_FALSE(o.contains("PRG-002"));
}

TEST_F(MemoryFileTest, FreshCalculatorWritesOnlyLineZero) {
    ASSERT_EQ(MemoryAutoSave(), QString());
    const QByteArray text = Get(QStringLiteral("Memory.txt"));
    // The file is compact: no trailing newline and no spaces.
    EXPECT_FALSE(text.endsWith('\n'));
    EXPECT_FALSE(text.contains(' '));
    const QJsonObject o = Object(QStringLiteral("Memory.txt"));
    EXPECT_EQ(o.size(), 215);
    EXPECT_EQ(o.value("PRG-000"), QJsonValue("42|16"));
    EXPECT_EQ(o.value("Nj-99").toInteger(), 1);
    EXPECT_EQ(o.value("REG-00").toDouble(), 0.0);
}

// The file's kind first, then the memory as the calculator holds it: stack,
// financial registers, each storage register beside its count, program.
// Texts keep JSON's escapes and numbers their shortest exact form.
TEST_F(MemoryFileTest, MembersAreWrittenInTheCalculatorsOrder) {
    C::Stk = {0.5, 0.1 + 0.2, -1e100, 0, 42};
    TvmBrain& f = *C::Fin;
    f.N = 360;
    f.PV = -250000.01;
    f.Begin = true;
    f.Group = 12;
    C::StoReg[5] = 1.0 / 3;
    C::Nj[5] = 3;
    C::StoReg[99] = -2.5e-300;
    C::PrgLst[1] = "44|40|3";
    C::PrgLst[12] = "say \"hi\" \\ ÷\t\x01";
    ASSERT_EQ(MemoryAutoSave(), QString());
    EXPECT_EQ(Get(QStringLiteral("Memory.txt")).toStdString(),
              R"({"TYPE":"MEMORY","Stk-LX":0.5,"Stk-X":0.30000000000000004,"Stk-Y":-1e+100,"Stk-Z":0,"Stk-T":42,)"
              R"("Fin-N":360,"Fin-I":0,"Fin-PV":-250000.01,"Fin-PMT":0,"Fin-FV":0,"Fin-BEG":true,"Fin-ODD":false,)"
              R"("Fin-GRP":12,)" +
                  RegisterMembers("REG-", "Nj-", {{5, {"0.3333333333333333", "3"}}, {99, {"-2.5e-300", "1"}}}) +
                  R"(,"PRG-000":"42|16","PRG-001":"44|40|3","PRG-012":"say \"hi\" \\ ÷\t\u0001"})");
}

TEST_F(MemoryFileTest, NoFileLeavesTheResetCalculator) {
    // With no file, the load reports not found and the reset memory stays as it is.
    const auto note = MemoryAutoLoad();
    EXPECT_FALSE(note.found);
    EXPECT_EQ(C::PrgLst[0], "42|16");
    EXPECT_EQ(C::Nj[0], 1);
}

// One member and what it does to the reset calculator.
struct MemberCase {
    const char* name;
    const char* json;
    std::function<std::string()> value;
    std::string expected;
};

// std::to_string prints six decimals, so these cases compare values at that precision.
std::string D(double x) { return std::to_string(x); }

// Each JSON text is loaded into the reset calculator and the lambda reads back the affected value.
// For example, REG-5.9 lands in register 5, a count of 0 or −7 becomes 1, 5.9 becomes 5, and
// indexes past 99 registers or 999 lines, or written as −1 or 1e400, change nothing.
const MemberCase kMemberCases[] = {
    {"RegisterIndexWithFraction", R"({"REG-5.9":3})", [] { return D(C::StoReg[5]); }, D(3)},
    {"RegisterIndexOneDigit", R"({"REG-5":4})", [] { return D(C::StoReg[5]); }, D(4)},
    {"NamesIgnoreCase", R"({"reg-07":4,"stk-x":2,"fin-pmt":-1})",
     [] { return D(C::StoReg[7]) + D(C::Stk[1]) + D(C::Fin->PMT); }, D(4) + D(2) + D(-1)},
    {"AnythingAfterASecondDashIgnored", R"({"Stk-Y-old":8})", [] { return D(C::Stk[2]); }, D(8)},
    {"CountZeroReadsAsOne", R"({"Nj-03":0})", [] { return std::to_string(C::Nj[3]); }, "1"},
    {"CountFive", R"({"Nj-03":5})", [] { return std::to_string(C::Nj[3]); }, "5"},
    {"CountNegativeReadsAsOne", R"({"Nj-03":-7})", [] { return std::to_string(C::Nj[3]); }, "1"},
    {"CountFractionCutTowardZero", R"({"Nj-03":5.9})", [] { return std::to_string(C::Nj[3]); }, "5"},
    {"CountHasNoUpperBound", R"({"Nj-03":150})", [] { return std::to_string(C::Nj[3]); }, "150"},
    {"CountAsLargeAsADoubleHolds", R"({"Nj-03":1e18})", [] { return std::to_string(C::Nj[3]); },
     "1000000000000000000"},
    {"CountLargestIntegerKeepsEveryDigit", R"({"Nj-03":9223372036854775807})", [] { return std::to_string(C::Nj[3]); },
     "9223372036854775807"},
    {"GroupAboveNinetyNineTakenUnchanged", R"({"Fin-GRP":150})", [] { return std::to_string(C::Fin->Group); }, "150"},
    {"GroupZeroTakenUnchanged", R"({"Fin-GRP":0})", [] { return std::to_string(C::Fin->Group); }, "0"},
    {"GroupNegativeTakenUnchanged", R"({"Fin-GRP":-3})", [] { return std::to_string(C::Fin->Group); }, "-3"},
    {"IndexesPastTheEndIgnored", R"({"REG-100":1,"Nj-100":7,"PRG-1000":"25","REG--1":2,"REG-1e400":3})",
     [] { return D(C::StoReg[99]) + std::to_string(C::Nj[99]) + C::PrgLst[999] + D(C::StoReg[1]); },
     D(0) + "1" + "" + D(0)},
    {"UnknownMembersIgnoredOthersApplied", R"({"Stk-W":5,"Foo":[1],"Stk-Z":6})", [] { return D(C::Stk[3]); }, D(6)},
    {"TypeNeverLookedAt", R"({"TYPE":{"odd":true},"Stk-T":7})", [] { return D(C::Stk[4]); }, D(7)},
    {"LineZeroKeptWhenMissing", R"({"PRG-001":"25"})", [] { return C::PrgLst[0] + " " + C::PrgLst[1]; }, "42|16 25"},
    {"ProgramLineTakenAsIs", R"({"PRG-010":"no key at all"})", [] { return C::PrgLst[10]; }, "no key at all"},
    {"ModesTaken", R"({"Fin-BEG":true,"Fin-ODD":true})",
     [] { return std::string(C::Fin->Begin ? "B" : "-") + (C::Fin->Odd ? "O" : "-"); }, "BO"},
    {"EmptyFile", "", [] { return C::PrgLst[0] + D(C::Stk[1]); }, "42|16" + D(0)},
};

class MemoryMember : public MemoryFileTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemoryMember, Reads) {
    // Every case must be applied with no message, however odd its members are.
    const auto note = Load(GetParam().json);
    EXPECT_TRUE(note.applied);
    EXPECT_TRUE(note.message.isEmpty()) << note.message.toStdString();
    EXPECT_EQ(GetParam().value(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryMember, ::testing::ValuesIn(kMemberCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadMemory {
    const char* name;
    QByteArray bytes;
};

// In each bad file REG-01 comes before the faulty member, so a register still at 0 afterwards
// shows that nothing was applied partway.
const BadMemory kBadMemory[] = {
    {"NotJson", "REG-01=5"},
    {"Array", "[1,2,3]"},
    {"TextForNumber", R"({"REG-01":5,"Stk-X":"12"})"},
    {"TextForCount", R"({"REG-01":5,"Nj-01":"2"})"},
    {"CountBeyondSixtyFourBits", R"({"REG-01":5,"Nj-01":1e19})"},
    {"GroupBeyondSixtyFourBits", R"({"REG-01":5,"Fin-GRP":-1e19})"},
    {"GroupTooLargeForADouble", R"({"REG-01":5,"Fin-GRP":1e999})"},
    {"NumberForBoolean", R"({"REG-01":5,"Fin-BEG":1})"},
    {"NumberForProgramLine", R"({"REG-01":5,"PRG-001":25})"},
    {"ObjectForNumber", R"({"REG-01":5,"Fin-PV":{"v":1}})"},
    {"NumberTooLargeForADouble", R"({"REG-01":5,"REG-02":-1e999})"},
};

class MemoryBadFile : public MemoryFileTest, public ::testing::WithParamInterface<BadMemory> {};

TEST_P(MemoryBadFile, IsKeptAsideAndNothingIsTaken) {
    const auto note = Load(GetParam().bytes);
    EXPECT_FALSE(note.applied);
    EXPECT_EQ(C::StoReg[1], 0.0);
    EXPECT_EQ(C::PrgLst[0], "42|16");
    const QStringList aside = Aside(QStringLiteral("Memory.txt"));
    ASSERT_EQ(aside.size(), 1);
    // The set-aside copy keeps the file's exact bytes.
    EXPECT_EQ(Get(aside[0]), GetParam().bytes);
    EXPECT_TRUE(note.message.contains(aside[0]));
    // The message names the copy and says that memory was cleared.
    EXPECT_TRUE(note.message.contains(QStringLiteral("cleared memory")));
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryBadFile, ::testing::ValuesIn(kBadMemory),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoryFileTest, HalfWrittenFileIsKeptAside) {
    C::PrgLst[1] = "44|40|3";
    ASSERT_EQ(MemoryAutoSave(), QString());
    const QByteArray whole = Get(QStringLiteral("Memory.txt"));
    C::InitMemory();
    // Keeping only half the bytes cuts the JSON object short, so parsing fails.
    const auto note = Load(whole.left(whole.size() / 2));
    EXPECT_FALSE(note.applied);
    EXPECT_EQ(C::PrgLst[1], "");
    EXPECT_EQ(Aside(QStringLiteral("Memory.txt")).size(), 1);
}

TEST_F(MemoryFileTest, ValueWithoutAJsonFormIsLeftOut) {
    // Infinity and NaN have no JSON number form, so their members are skipped; on reload, register
    // 4 stays at its reset value of 0.
    C::StoReg[4] = std::numeric_limits<double>::infinity();
    C::Stk[1] = std::numeric_limits<double>::quiet_NaN();
    ASSERT_EQ(MemoryAutoSave(), QString());
    const QJsonObject o = Object(QStringLiteral("Memory.txt"));
    EXPECT_FALSE(o.contains("REG-04"));
    EXPECT_FALSE(o.contains("Stk-X"));
    C::InitMemory();
    ASSERT_TRUE(MemoryAutoLoad().applied);
    EXPECT_EQ(C::StoReg[4], 0.0);
}

TEST_F(MemoryFileTest, FailedSaveNamesTheFileAndKeepsThePreviousOne) {
    ASSERT_EQ(MemoryAutoSave(), QString());
    const QByteArray previous = Get(QStringLiteral("Memory.txt"));
    C::StoReg[1] = 5;
    const QString real = tmp.path();
    // Points the folder below Memory.txt, which is a file, so the save cannot create its path.
    Global_Variables::AppFolder = (real + QStringLiteral("/Memory.txt/x")).toStdString();
    const QString message = MemoryAutoSave();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error Saving 'Memory'\n\n"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Memory.txt/x/Memory.txt")));
    // The earlier file in the real folder is left untouched.
    EXPECT_EQ(Get(QStringLiteral("Memory.txt")), previous);
}

}  // namespace
