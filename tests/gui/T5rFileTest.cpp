// Memory files (".t5r"): what is written for each choice of sections, what
// opening a file applies, and the files it refuses or cannot use.

#include <QFileInfo>
#include <tuple>

#include "persistence/MemoryFiles.h"
#include "tests/gui/FileTestSupport.h"

namespace {

namespace C = Calculator;
namespace S = Settings_Vars;
using File_Actions::OpenResult;
using File_Actions::Sections;

// The parts of the state a memory file can carry, one comparable value each.
struct Parts {
    std::array<double, C::kStackSize> stk;
    std::tuple<double, double, double, double, double, bool, bool, int64_t> fin;
    std::tuple<std::array<double, C::kRegisters>, std::array<int64_t, C::kRegisters>> regs;
    std::tuple<std::array<std::string, C::kProgramLines>, int64_t> prg;
    std::tuple<bool, std::string, std::string, int64_t, int64_t> sett;
    bool alg;

    static Parts Now() {
        const TvmBrain& f = *C::Fin;
        return {C::Stk,
                {f.N, f.xI, f.PV, f.PMT, f.FV, f.Begin, f.Odd, f.Group},
                {C::StoReg, C::Nj},
                {C::PrgLst, C::prgLine},
                {S::bDecPer, S::fDate, S::fixMode, S::nDecs, S::nDigits},
                S::bALG};
    }
};

class T5rFileTest : public FileTest {
protected:
    // A state with a distinct value everywhere a file reaches. The program
    // was keyed in ALG mode while the entry mode is now RPN, so "LOGIC" and
    // "ALGM" differ.
    static void Fill() {
        FillStackAndFinance();
        for (size_t i = 0; i < C::kRegisters; ++i) {
            C::StoReg[i] = (static_cast<double>(i) - 50) / 7.0;
            C::Nj[i] = static_cast<int64_t>(i % 5) - 1;  // 0 and negative counts among them
        }
        C::PrgLst[0] = "42|26";
        C::PrgLst[1] = "44|40|3";
        C::PrgLst[999] = "any text: ÷ \"quoted\"";
        C::prgLine = 0;
        S::bALG = false;
        S::bDecPer = true;
        S::fDate = "d.my";
        S::fixMode = "SCI";
        S::nDecs = 7;
        S::nDigits = 14;
    }

    // Another state, with nothing in common with Fill's.
    static void Other() {
        Settings_Vars::InitSettings();
        C::InitMemory();
        C::Stk = {5, 6, 7, 8, 9};
        C::Fin->N = 1;
        C::StoReg.fill(3);
        C::PrgLst[5] = "25";
        C::prgLine = 5;
        S::bALG = true;
    }

    OpenResult Open(const QByteArray& text) {
        Put(QStringLiteral("in.t5r"), text);
        return File_Actions::OpenMemoryFile(Path(QStringLiteral("in.t5r")));
    }
};

TEST_F(T5rFileTest, EachSectionComesBackAloneAndAllTogether) {
    const std::pair<const char*, Sections> cases[] = {
        {"stack", Sections::Only(&Sections::stk)},     {"financial", Sections::Only(&Sections::fin)},
        {"registers", Sections::Only(&Sections::regs)}, {"program", Sections::Only(&Sections::prgm)},
        {"settings", Sections::Only(&Sections::pref)},  {"all five", Sections{}},
    };
    for (const auto& [name, sections] : cases) {
        Fill();
        const Parts saved = Parts::Now();
        ASSERT_EQ(File_Actions::WriteMemoryFile(Path("m.t5r"), File_Actions::MemoryFileText(sections)), "");
        Other();
        const Parts other = Parts::Now();
        ASSERT_EQ(File_Actions::OpenMemoryFile(Path("m.t5r")).status, OpenResult::Applied) << name;
        const Parts now = Parts::Now();
        EXPECT_EQ(now.stk, sections.stk ? saved.stk : other.stk) << name;
        EXPECT_EQ(now.fin, sections.fin ? saved.fin : other.fin) << name;
        EXPECT_EQ(now.regs, sections.regs ? saved.regs : other.regs) << name;
        EXPECT_EQ(now.prg, sections.prgm ? saved.prg : other.prg) << name;
        EXPECT_EQ(now.sett, sections.pref ? saved.sett : other.sett) << name;
        // The mode the program was keyed in, unless the settings say otherwise.
        EXPECT_EQ(now.alg, !sections.pref) << name;
    }
}

TEST_F(T5rFileTest, WhatIsWritten) {
    EXPECT_EQ(File_Actions::MemoryFileText(Sections::Only(&Sections::prgm)),
              R"({"ID":"T5R","TYPE":"MEMORY","LOGIC":"RPN","PRG":{"000":"42|16"}})");
    C::PrgLst[0].clear();
    const QJsonObject all = File_Actions::MemoryFileObject({});
    EXPECT_EQ(all.value("LOGIC"), QJsonValue("RPN"));
    EXPECT_EQ(all.value("PRG").toObject().size(), 0);
    const QJsonObject reg = all.value("REG").toObject();
    EXPECT_EQ(reg.size(), 200);
    EXPECT_EQ(reg.value("R00"), QJsonValue(0.0));
    EXPECT_EQ(reg.value("N99"), QJsonValue(1));
    EXPECT_EQ(all.value("SETT").toObject().keys(), QStringList({"ALGM", "DATE", "DECS", "FIXM", "NDIG", "NXX"}));
    EXPECT_EQ(all.value("FIN").toObject().keys(),
              QStringList({"BEG", "FV", "GRP", "I", "N", "ODD", "PMT", "PV"}));
    EXPECT_EQ(all.value("STK").toObject().keys(), QStringList({"LX", "T", "X", "Y", "Z"}));
    C::PrgLst[0] = "42|26";
    EXPECT_EQ(File_Actions::MemoryFileObject({}).value("LOGIC"), QJsonValue("ALG"));

    // Saving over a file replaces all of it, with no line end after the text.
    Put("m.t5r", QByteArray(5000, 'x'));
    ASSERT_EQ(File_Actions::WriteMemoryFile(Path("m.t5r"), File_Actions::MemoryFileText({})), "");
    EXPECT_EQ(Get("m.t5r"), File_Actions::MemoryFileText({}));
    EXPECT_TRUE(Get("m.t5r").endsWith(R"("NDIG":10}})"));
}

// What the file is comes first; then the sections, each member in the
// calculator's own order: X to T before LAST X, the time-value registers
// before their modes, each storage register beside its count.
TEST_F(T5rFileTest, EverySectionIsWrittenInItsOwnOrder) {
    C::Stk = {0.25, 1.5, 0, 0, -1e100};
    C::Fin->xI = 0.1 + 0.2;
    C::Fin->Begin = true;
    C::Fin->Group = 12;
    C::StoReg[0] = 7;
    C::Nj[0] = 0;
    C::PrgLst[2] = "25";
    S::nDecs = 4;
    EXPECT_EQ(File_Actions::MemoryFileText({}).toStdString(),
              R"({"ID":"T5R","TYPE":"MEMORY","LOGIC":"RPN","STK":{"X":1.5,"Y":0,"Z":0,"T":-1e+100,"LX":0.25},)"
              R"("FIN":{"N":0,"I":0.30000000000000004,"PV":0,"PMT":0,"FV":0,"BEG":true,"ODD":false,"GRP":12},)"
              R"("REG":{)" +
                  RegisterMembers("R", "N", {{0, {"7", "0"}}}) +
                  R"(},"PRG":{"000":"42|16","002":"25"},)"
                  R"("SETT":{"ALGM":false,"NXX":false,"DATE":"M.DY","FIXM":"FIX","DECS":4,"NDIG":10}})");
}

TEST_F(T5rFileTest, AnotherCalculatorsOrKindOfFileIsRefusedWhole) {
    struct Case {
        const char* text;
        OpenResult::Status status;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {R"({"ID":"t5r","TYPE":"Memory","LOGIC":"alg","STK":{"X":5}})", OpenResult::Applied, "", ""},
        {R"({"LOGIC":"ALG","STK":{"X":5}})", OpenResult::Applied, "", ""},
        {R"({"ID":"T12C","LOGIC":"ALG","STK":{"X":5}})", OpenResult::Refused, "Wrong calculator File.",
         "Not for T5R calculator."},
        {R"({"ID":5,"LOGIC":"ALG"})", OpenResult::Refused, "Wrong calculator File.", "Not for T5R calculator."},
        {R"({"ID":"T5R","TYPE":"SETTINGS","LOGIC":"ALG","STK":{"X":5}})", OpenResult::Refused, "Wrong File Type",
         "The File is not a Memory file.."},
    };
    for (const Case& c : cases) {
        Other();
        S::bALG = false;
        const OpenResult result = Open(c.text);
        EXPECT_EQ(result.status, c.status) << c.text;
        EXPECT_EQ(result.errTitle, c.title) << c.text;
        EXPECT_EQ(result.errMsg, c.message) << c.text;
        const bool applied = c.status == OpenResult::Applied;
        EXPECT_EQ(C::Stk[1], applied ? 5 : 6) << c.text;
        EXPECT_EQ(S::bALG, applied) << c.text;
    }
    // Only the type: accepted, and nothing changes.
    Other();
    const Parts before = Parts::Now();
    EXPECT_EQ(Open(R"({"TYPE":"MEMORY"})").status, OpenResult::Applied);
    EXPECT_EQ(Parts::Now().stk, before.stk);
    EXPECT_EQ(Parts::Now().prg, before.prg);
    EXPECT_EQ(Parts::Now().alg, before.alg);
}

TEST_F(T5rFileTest, SectionsSetWhatTheyNameAndClearTheRest) {
    Other();
    ASSERT_EQ(Open(R"({"STK":{"X":2},"REG":{"R05":1.5,"N03":0,"N04":-2,"R5":9,"R005":9,"n07":9007199254740993},)"
                   R"("PRG":{"001":"25","1":"x","0002":"y"},"FIN":{"GRP":150}})")
                  .status,
              OpenResult::Applied);
    EXPECT_EQ(C::Stk, (std::array<double, 5>{5, 2, 7, 8, 9}));  // only X named
    EXPECT_EQ(C::StoReg[5], 1.5);
    EXPECT_EQ(C::StoReg[4], 0.0);  // not named: cleared
    EXPECT_EQ(C::Nj[3], 0);        // counts taken as they are
    EXPECT_EQ(C::Nj[4], -2);
    EXPECT_EQ(C::Nj[7], 9007199254740993);
    EXPECT_EQ(C::Nj[5], 1);
    EXPECT_EQ(C::PrgLst[1], "25");
    EXPECT_EQ(C::PrgLst[0], "");   // even the mode marker
    EXPECT_EQ(C::PrgLst[5], "");
    EXPECT_EQ(C::PrgLst[2], "");
    EXPECT_EQ(C::prgLine, 0);
    EXPECT_EQ(C::Fin->Group, 150);
    EXPECT_EQ(C::Fin->N, 1.0);  // not named: kept
}

TEST_F(T5rFileTest, SettingsOutsideTheirRangeAreCorrectedAsTheSettingsFileDoes) {
    const struct {
        const char* text;
        int64_t decs, digits;
        const char* date;
        const char* mode;
    } cases[] = {
        {R"({"SETT":{"DECS":12.7,"NDIG":5,"DATE":"x","FIXM":"sci"}})", 9, 10, "M.DY", "sci"},
        {R"({"SETT":{"DECS":-4,"NDIG":1e300,"DATE":"Y.MD","FIXM":"FIX2"}})", 0, 16, "Y.MD", "FIX"},
        {R"({"SETT":{"DECS":3.9,"NDIG":12.5}})", 3, 12, "M.DY", "FIX"},
    };
    for (const auto& c : cases) {
        Settings_Vars::InitSettings();
        ASSERT_EQ(Open(c.text).status, OpenResult::Applied) << c.text;
        EXPECT_EQ(S::nDecs, c.decs) << c.text;
        EXPECT_EQ(S::nDigits, c.digits) << c.text;
        EXPECT_EQ(S::fDate, c.date) << c.text;
        EXPECT_EQ(S::fixMode, c.mode) << c.text;
        EXPECT_EQ(S::decSep, ".");
    }
    ASSERT_EQ(Open(R"({"FIN":{"GRP":2.7}})").status, OpenResult::Applied);
    EXPECT_EQ(C::Fin->Group, 2);
}

TEST_F(T5rFileTest, AFileThatCannotBeUsedChangesNothingAndStaysWhereItIs) {
    const QByteArray cases[] = {
        "",                                                  // empty
        "  \n\t\r\n",                                        // blanks alone
        R"({"ID":"T5R","STK":{"X":1)",                        // cut short
        "a memory file, honestly",                           // not JSON
        "[1,2,3]",                                           // not an object
        R"({"LOGIC":"ALG","STK":{"X":9},"FIN":[1]})",        // a section that is no object, after others
        R"({"STK":{"X":"12"}})",                             // a number as text
        R"({"STK":{"X":1e999}})",                            // beyond a double
        R"({"FIN":{"BEG":1}})",                              // a number for true/false
        R"({"REG":{"N05":1e300}})",                          // a count no integer holds
        R"({"FIN":{"GRP":null}})",                           //
        R"({"PRG":{"001":42}})",                             // a line that is no text
        R"({"LOGIC":1,"STK":{"X":9}})",                      // a mode that is no text
        R"({"SETT":{"DECS":"9"}})",                          //
        QByteArray(JsonFile::kMaxBytes, ' ') + "{}",         // larger than any memory file
    };
    for (const QByteArray& text : cases) {
        const std::string shown = text.left(60).toStdString();
        Other();
        const Parts before = Parts::Now();
        const OpenResult result = Open(text);
        EXPECT_EQ(result.status, OpenResult::Unusable) << shown;
        EXPECT_FALSE(result.reason.isEmpty()) << shown;
        const Parts after = Parts::Now();
        EXPECT_EQ(std::tie(after.stk, after.fin, after.regs, after.prg, after.sett, after.alg),
                  std::tie(before.stk, before.fin, before.regs, before.prg, before.sett, before.alg))
            << shown;
        // The user's file is neither moved nor touched.
        EXPECT_EQ(Get("in.t5r"), text) << shown;
        EXPECT_TRUE(Aside("in.t5r").isEmpty()) << shown;
    }
    EXPECT_EQ(File_Actions::OpenMemoryFile(Path("none.t5r")).status, OpenResult::Unusable);
}

}  // namespace
