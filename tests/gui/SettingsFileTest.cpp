/*
 * These tests drive the settings file through SettingsAutoLoad and SettingsAutoSave, using files
 * the FileTest fixture writes and reads in its folder. Table-driven cases each load one JSON text
 * and read one setting back through a lambda, showing how values are clamped, corrected or left at
 * their defaults. Other tests check the saved form: compact, 23 members in a fixed order, and a
 * save-load-save round trip that gives identical bytes. Unusable files are moved aside with their
 * bytes kept while the defaults stand. A load returns found, applied and message; a save returns
 * an empty string on success, or else the error text.
 */
#include <functional>

#include "engine/GlobalMethods.h"
#include "persistence/FileActions.h"
#include "tests/gui/FileTestSupport.h"

namespace {

using File_Actions::SettingsAutoLoad;
using File_Actions::SettingsAutoSave;
namespace S = Settings_Vars;
namespace G = Global_Variables;

// An empty subclass, so both parameterised suites and the plain tests share FileTest's setup and
// teardown.
class SettingsFileTest : public FileTest {};

// Formats a double with std::to_string so expected and actual scales compare as the same
// six-decimal text: 0.45 becomes "0.450000".
std::string Num(double x) { return std::to_string(x); }

// One settings file and what one setting reads as after loading it.
struct LoadCase {
    const char* name;
    const char* json;
    // Reads the globals after the load and turns them into one string, so a single comparison fits
    // booleans, numbers and text alike.
    std::function<std::string()> setting;
    std::string expected;
};

// Expected values from the table: digits are held within 10 to 16, decimals are capped at 9 with
// fractions cut (3.7 gives 3), and volumes and brightness are held within 0 to 100. The scale is
// held within 0.25 to 1. An unknown separator, mode or date gives the default, while lower-case
// text naming a known mode or date is kept as written.
const LoadCase kLoadCases[] = {
    {"DigitsAboveRangeAndThousandsDerived", R"({"NDIG":20})", [] { return std::to_string(S::nDigits) + S::thSep; }, "16,"},
    {"DigitsBelowRange", R"({"NDIG":4})", [] { return std::to_string(S::nDigits); }, "10"},
    {"CommaDecimal", R"({"DSEP":","})", [] { return S::decSep + S::thSep; }, ",."},
    {"UnknownDecimalSeparator", R"({"DSEP":";"})", [] { return S::decSep + S::thSep; }, ".,"},
    {"NegativeBrightness", R"({"BRGH":-3})", [] { return std::to_string(S::iDspBrth); }, "0"},
    {"LoudClick", R"({"VCLK":250})", [] { return std::to_string(S::iClickVol); }, "100"},
    {"NegativeEffectVolume", R"({"VEFX":-1})", [] { return std::to_string(S::iEffVol); }, "0"},
    {"TooManyDecimals", R"({"DECS":12})", [] { return std::to_string(S::nDecs); }, "9"},
    {"FractionalDecimalsTruncated", R"({"DECS":3.7})", [] { return std::to_string(S::nDecs); }, "3"},
    {"HugeIntegerLimited", R"({"NDIG":1e300})", [] { return std::to_string(S::nDigits); }, "16"},
    {"LowerCaseModeKeptAsWritten", R"({"FIXM":"eng"})", [] { return S::fixMode; }, "eng"},
    {"UnknownModeIsFix", R"({"FIXM":"HEX"})", [] { return S::fixMode; }, "FIX"},
    // Only ASCII letters match without case: the display reads "ſci" (long s) as no mode.
    {"NonAsciiLookAlikeIsFix", R"({"FIXM":"ſci"})", [] { return S::fixMode; }, "FIX"},
    {"LowerCaseDateStands", R"({"DATE":"d.my"})", [] { return S::fDate; }, "d.my"},
    {"DefaultDateFormatSpelledOtherwise", R"({"DATE":"m.dy"})", [] { return S::fDate; }, "M.DY"},
    {"ScaleAboveOne", R"({"WScale":5})", [] { return Num(G::scrScale); }, Num(1.0)},
    {"ScaleBelowQuarter", R"({"WScale":0.1})", [] { return Num(G::scrScale); }, Num(0.25)},
    {"ScaleWithinBounds", R"({"WScale":0.45})", [] { return Num(G::scrScale); }, Num(0.45)},
    {"KeyNamesIgnoreCase", R"({"ndig":12,"algm":true})", [] { return std::to_string(S::nDigits) + (S::bALG ? "A" : "R"); }, "12A"},
    {"UnknownMembersIgnored", R"({"COLOUR":"red","NDIG":11})", [] { return std::to_string(S::nDigits); }, "11"},
    {"EmptyFileLeavesDefaults", "", [] { return std::to_string(S::nDigits) + S::decSep + S::fixMode; }, "10.FIX"},
    {"BlankFileLeavesDefaults", " \n\t ", [] { return std::to_string(S::keyAsciiEquiv.size()); }, "39"},
    {"EmptyKeyTable", R"({"KEQU":""})", [] { return std::to_string(S::keyAsciiEquiv.size()); }, "0"},
    {"LaterItemWins", R"({"KEQU":"65=36//65=37"})", [] { return std::to_string(S::keyAsciiEquiv.at(65)); }, "37"},
    {"CodeAloneMapsToKeyZero", R"({"KEQU":"65"})", [] { return std::to_string(S::keyAsciiEquiv.at(65)); }, "0"},
    {"IndexesOutsideTheKeysDropped", R"({"KEQU":"65=39//66=-1//67=38//68=1e400"})",
     [] { return std::to_string(S::keyAsciiEquiv.size()) + ":" + std::to_string(S::keyAsciiEquiv.at(67)); }, "1:38"},
};

// Every case goes through the same steps; only the JSON text and the setting checked change.
class SettingsLoad : public SettingsFileTest, public ::testing::WithParamInterface<LoadCase> {};

// Each case expects found and applied with no message, so out-of-range values are corrected
// silently rather than refused.
TEST_P(SettingsLoad, ReadsAndValidates) {
    Put(QStringLiteral("Settings.txt"), GetParam().json);
    const auto note = SettingsAutoLoad();
    EXPECT_TRUE(note.found);
    EXPECT_TRUE(note.applied);
    EXPECT_TRUE(note.message.isEmpty()) << note.message.toStdString();
    EXPECT_EQ(GetParam().setting(), GetParam().expected);
}

// Each test is named after its case, so a failure reads as, for example,
// Cases/SettingsLoad.LoudClick.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsLoad, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only NDIG is loaded and then reset by hand. The resulting save must equal a save taken straight
// after InitSettings, which shows the load touched no other member.
TEST_F(SettingsFileTest, OneMemberLeavesEveryOtherSettingAtItsDefault) {
    Put(QStringLiteral("Settings.txt"), R"({"NDIG":20})");
    SettingsAutoLoad();
    S::nDigits = 10;  // the one member read; everything else must equal a fresh default save
    ASSERT_EQ(SettingsAutoSave(), QString());
    const QJsonObject afterLoad = Object(QStringLiteral("Settings.txt"));
    S::InitSettings();
    ASSERT_EQ(SettingsAutoSave(), QString());
    EXPECT_EQ(afterLoad, Object(QStringLiteral("Settings.txt")));
}

// With no Settings.txt present, found is false and a value set beforehand survives.
TEST_F(SettingsFileTest, NoFileChangesNothing) {
    S::nDigits = 13;
    const auto note = SettingsAutoLoad();
    EXPECT_FALSE(note.found);
    EXPECT_EQ(S::nDigits, 13);
    EXPECT_TRUE(note.message.isEmpty());
}

// The default save has no newline or space. KEQU holds the whole key table as one string of
// code=index items joined by "//", 39 of them by default.
TEST_F(SettingsFileTest, DefaultsSavedAsTwentyThreeCompactMembers) {
    ASSERT_EQ(SettingsAutoSave(), QString());
    const QByteArray text = Get(QStringLiteral("Settings.txt"));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.contains(' '));
    const QJsonObject o = Object(QStringLiteral("Settings.txt"));
    EXPECT_EQ(o.size(), 23);
    EXPECT_EQ(o.value("ALGM"), QJsonValue(false));
    EXPECT_EQ(o.value("BCLK"), QJsonValue(true));
    EXPECT_EQ(o.value("DSEP"), QJsonValue("."));
    EXPECT_EQ(o.value("DATE"), QJsonValue("M.DY"));
    EXPECT_EQ(o.value("FIXM"), QJsonValue("FIX"));
    EXPECT_EQ(o.value("VEFX").toInteger(), 50);
    EXPECT_EQ(o.value("NDIG").toInteger(), 10);
    EXPECT_EQ(o.value("WScale").toDouble(), 0.3);
    EXPECT_EQ(o.value("WStkFin"), QJsonValue(false));
    const QStringList items = o.value("KEQU").toString().split("//");
    EXPECT_EQ(items.size(), 39);
    EXPECT_TRUE(items.contains("9=28"));
    EXPECT_TRUE(items.contains("13=30"));
    EXPECT_TRUE(items.contains("122=38"));
}

// Members in the calculator's own order rather than by name, the long key
// table last.
TEST_F(SettingsFileTest, MembersAreWrittenInTheirOwnOrder) {
    // keyAsciiEquiv is a std::map, so the saved KEQU lists codes in ascending order, 47 before 48,
    // whatever order they were set in. No member holds the thousands separator; the load cases
    // derive it from DSEP.
    S::bALG = true;
    S::decSep = ",";
    S::fDate = "D.MY";
    S::fixMode = "SCI";
    S::nDecs = 4;
    G::scrScale = 0.3;
    G::bWinMem = true;
    S::keyAsciiEquiv = {{48, 0}, {47, 10}};
    ASSERT_EQ(SettingsAutoSave(), QString());
    EXPECT_EQ(Get(QStringLiteral("Settings.txt")).toStdString(),
              R"({"ALGM":true,"BCLK":true,"N.XX":false,"CLXM":false,"BEFX":true,"FAST":false,"HIGH":true,)"
              R"("ONKEY":false,"PRGIN":false,"SPEAK":false,"TRACE":false,"DSEP":",","DATE":"D.MY","FIXM":"SCI",)"
              R"("VCLK":100,"BRGH":9,"VEFX":50,"DECS":4,"NDIG":10,"WScale":0.3,"WTape":false,"WStkFin":true,)"
              R"("KEQU":"47=10//48=0"})");
}

// Every setting is given a value other than its default. The test saves, resets, loads and checks
// each value, then saves again and expects the same bytes.
TEST_F(SettingsFileTest, EverySettingSurvivesARestart) {
    S::bALG = true;
    S::bClickSnd = false;
    S::bDecPer = true;
    S::bDelDigit = true;
    S::bEffSnd = false;
    S::bFast = true;
    S::bHilight = false;
    S::bOnKeyQuit = true;
    S::bPrgIns = true;
    S::bSpeak = true;
    S::bTrace = true;
    S::decSep = ",";
    S::thSep = ".";
    S::fDate = "D.MY";
    S::fixMode = "SCI";
    S::iClickVol = 37;
    S::iDspBrth = 4;
    S::iEffVol = 81;
    S::nDecs = 7;
    S::nDigits = 14;
    G::scrScale = 0.4;
    G::bWinTape = true;
    G::bWinMem = true;
    S::keyAsciiEquiv = {{65, 36}, {66, 0}, {200, 38}, {9, 28}};
    ASSERT_EQ(SettingsAutoSave(), QString());
    const QByteArray saved = Get(QStringLiteral("Settings.txt"));

    // Trace is cleared by hand and the scale reset to 0.3, so the load has to restore both rather
    // than the values merely staying from before.
    S::bTrace = false;
    S::InitSettings();
    G::scrScale = 0.3;
    ASSERT_TRUE(SettingsAutoLoad().applied);
    EXPECT_TRUE(S::bALG && !S::bClickSnd && S::bDecPer && S::bDelDigit && !S::bEffSnd && S::bFast && !S::bHilight &&
                S::bOnKeyQuit && S::bPrgIns && S::bSpeak && S::bTrace);
    EXPECT_EQ(S::decSep + S::thSep + S::fDate + S::fixMode, ",.D.MYSCI");
    EXPECT_EQ(S::iClickVol, 37);
    EXPECT_EQ(S::iDspBrth, 4);
    EXPECT_EQ(S::iEffVol, 81);
    EXPECT_EQ(S::nDecs, 7);
    EXPECT_EQ(S::nDigits, 14);
    EXPECT_EQ(G::scrScale, 0.4);
    EXPECT_TRUE(G::bWinTape && G::bWinMem);
    EXPECT_EQ(S::keyAsciiEquiv, (std::map<int64_t, int64_t>{{65, 36}, {66, 0}, {200, 38}, {9, 28}}));

    ASSERT_EQ(SettingsAutoSave(), QString());
    // Identical bytes on the second save show that load and save are inverses for these values.
    EXPECT_EQ(Get(QStringLiteral("Settings.txt")), saved);
}

// Files that cannot be used: each is kept aside with its bytes, the user is
// told, and not one of its values is taken.
struct BadCase {
    const char* name;
    QByteArray bytes;
};

// Each file must be refused whole: bad syntax, a top level that is not an object, a member of the
// wrong JSON type, a number beyond double range, or 5 MiB of text. Most carry NDIG 12, so taking
// any value would show as nDigits other than 10.
const BadCase kBadCases[] = {
    {"NotJson", "Settings of my calculator"},
    {"Truncated", R"({"NDIG":12,"ALGM":tr)"},
    {"Array", R"([{"NDIG":12}])"},
    {"Number", "12"},
    {"TextForBoolean", R"({"NDIG":12,"ALGM":"yes"})"},
    {"BooleanForInteger", R"({"NDIG":12,"DECS":true})"},
    {"NullForNumber", R"({"NDIG":12,"WScale":null})"},
    {"NumberForText", R"({"NDIG":12,"DSEP":1})"},
    {"NumberForKeyTable", R"({"NDIG":12,"KEQU":4})"},
    {"NumberTooLargeForADouble", R"({"NDIG":12,"WScale":1e400})"},
    {"TooLarge", QByteArray(R"({"NDIG":12,"X":")") + QByteArray(5 * 1024 * 1024, 'a') + QByteArray("\"}")},
};

class SettingsBadFile : public SettingsFileTest, public ::testing::WithParamInterface<BadCase> {};

// The load must report found but not applied and leave the defaults of 10 digits and 39 keys. The
// original must be gone, with exactly one aside copy holding the same bytes. The message must name
// the file, the aside path and the default settings.
TEST_P(SettingsBadFile, IsKeptAsideAndDefaultsStand) {
    Put(QStringLiteral("Settings.txt"), GetParam().bytes);
    const auto note = SettingsAutoLoad();
    EXPECT_TRUE(note.found);
    EXPECT_FALSE(note.applied);
    EXPECT_EQ(S::nDigits, 10);
    EXPECT_EQ(S::keyAsciiEquiv.size(), 39u);

    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Settings.txt"))));
    const QStringList aside = Aside(QStringLiteral("Settings.txt"));
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(Get(aside[0]), GetParam().bytes);
    EXPECT_TRUE(note.message.contains(QStringLiteral("\"Settings.txt\" could not be used")));
    EXPECT_TRUE(note.message.contains(aside[0])) << note.message.toStdString();
    EXPECT_TRUE(note.message.contains(QStringLiteral("default settings")));

    // The next quit writes a fresh file beside the one kept aside.
    ASSERT_EQ(SettingsAutoSave(), QString());
    // The fresh save must leave the aside copy's bytes untouched.
    EXPECT_EQ(Get(aside[0]), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsBadFile, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The size limit of the settings is its own, and the message names it.
TEST_F(SettingsFileTest, AFileOverTheLimitIsRefusedNamingTheLimit) {
    // One byte over JsonFile::kMaxBytes. The message states both the file's length and the limit
    // in bytes.
    Put(QStringLiteral("Settings.txt"), QByteArray(JsonFile::kMaxBytes + 1, ' '));
    const QString message = SettingsAutoLoad().message;
    EXPECT_TRUE(message.startsWith("\"Settings.txt\" could not be used: it is 4194305 bytes long, and this program "
                                   "reads no file of its kind longer than 4194304 bytes (4 MiB).\n\n"))
        << message.toStdString();
}

// Two bad files in a row must both be kept under different names. Their contents are sorted before
// comparing, so the order Aside returns them in does not matter.
TEST_F(SettingsFileTest, SecondBadFileOnOneDayGetsItsOwnName) {
    Put(QStringLiteral("Settings.txt"), "first");
    SettingsAutoLoad();
    Put(QStringLiteral("Settings.txt"), "second");
    const auto note = SettingsAutoLoad();
    const QStringList aside = Aside(QStringLiteral("Settings.txt"));
    ASSERT_EQ(aside.size(), 2);
    QStringList contents{QString::fromUtf8(Get(aside[0])), QString::fromUtf8(Get(aside[1]))};
    contents.sort();
    EXPECT_EQ(contents, (QStringList{"first", "second"}));
}

// A plain file named "blocker" stands where a folder is needed, so the save cannot create its
// path. The message must start with the title and name the full path.
TEST_F(SettingsFileTest, FailedSaveNamesTheFileAndWhy) {
    Put(QStringLiteral("blocker"), "a file where a folder should be");
    G::AppFolder = Path(QStringLiteral("blocker/inner")).toStdString();
    const QString message = SettingsAutoSave();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error Saving 'Settings'\n\n"))) << message.toStdString();
    EXPECT_TRUE(message.contains(Path(QStringLiteral("blocker/inner/Settings.txt")))) << message.toStdString();
}

// With an empty AppFolder the load finds no file, and the save fails with the same title.
TEST_F(SettingsFileTest, NoSupportFolderMeansNoFileAndAFailedSave) {
    G::AppFolder.clear();
    EXPECT_FALSE(SettingsAutoLoad().found);
    EXPECT_TRUE(SettingsAutoSave().startsWith(QStringLiteral("Error Saving 'Settings'")));
}

}  // namespace
