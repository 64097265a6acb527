// "Settings.txt": the settings store, the window scale and pane flags, and
// the keyboard equivalents, as one JSON object of 23 members.

#include <QJsonObject>
#include <cmath>
#include <map>
#include <variant>

#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "persistence/FileActions.h"
#include "input/core/KeyTableText.h"
#include "persistence/JsonValues.h"
#include "persistence/OrderedJson.h"
#include "persistence/SettingRules.h"
#include "persistence/SupportFileIO.h"

namespace File_Actions {

namespace {

const QString kFileName = QStringLiteral("Settings.txt");

// Everything the file carries, read into a copy first so that a file that
// turns out to be unusable leaves the settings in force untouched.
struct Stage {
    bool bALG, bClickSnd, bDecPer, bDelDigit, bEffSnd, bFast, bHilight, bOnKeyQuit, bPrgIns, bSpeak, bTrace;
    std::string decSep, fDate, fixMode;
    int64_t iClickVol, iDspBrth, iEffVol, nDecs, nDigits;
    double scrScale;
    bool bWinTape, bWinMem;
    std::map<int64_t, int64_t> keyAsciiEquiv;

    static Stage Current() {
        namespace S = Settings_Vars;
        namespace G = Global_Variables;
        return Stage{S::bALG,    S::bClickSnd, S::bDecPer,   S::bDelDigit, S::bEffSnd,  S::bFast,    S::bHilight,
                     S::bOnKeyQuit, S::bPrgIns, S::bSpeak,   S::bTrace,    S::decSep,   S::fDate,    S::fixMode,
                     S::iClickVol, S::iDspBrth, S::iEffVol,  S::nDecs,     S::nDigits,  G::scrScale, G::bWinTape,
                     G::bWinMem,  S::keyAsciiEquiv};
    }

    void Commit() const {
        namespace S = Settings_Vars;
        namespace G = Global_Variables;
        S::bALG = bALG;
        S::bClickSnd = bClickSnd;
        S::bDecPer = bDecPer;
        S::bDelDigit = bDelDigit;
        S::bEffSnd = bEffSnd;
        S::bFast = bFast;
        S::bHilight = bHilight;
        S::bOnKeyQuit = bOnKeyQuit;
        S::bPrgIns = bPrgIns;
        S::bSpeak = bSpeak;
        S::bTrace = bTrace;
        S::decSep = decSep;
        S::thSep = decSep == "." ? "," : ".";
        S::fDate = fDate;
        S::fixMode = fixMode;
        S::iClickVol = iClickVol;
        S::iDspBrth = iDspBrth;
        S::iEffVol = iEffVol;
        S::nDecs = nDecs;
        S::nDigits = nDigits;
        G::scrScale = scrScale;
        G::bWinTape = bWinTape;
        G::bWinMem = bWinMem;
        S::keyAsciiEquiv = keyAsciiEquiv;
    }
};

// An integer member and the range reading brings it into.
struct IntField {
    int64_t Stage::*field;
    double lo, hi;
};
struct NumberField {
    double Stage::*field;
    double lo, hi;
};
using Field = std::variant<bool Stage::*, std::string Stage::*, IntField, NumberField>;

struct Member {
    const char* key;
    Field field;
};

// Members 1 to 22, in the order they are written; "KEQU" is handled apart.
const Member kMembers[] = {
    {"ALGM", &Stage::bALG},
    {"BCLK", &Stage::bClickSnd},
    {"N.XX", &Stage::bDecPer},
    {"CLXM", &Stage::bDelDigit},
    {"BEFX", &Stage::bEffSnd},
    {"FAST", &Stage::bFast},
    {"HIGH", &Stage::bHilight},
    {"ONKEY", &Stage::bOnKeyQuit},
    {"PRGIN", &Stage::bPrgIns},
    {"SPEAK", &Stage::bSpeak},
    {"TRACE", &Stage::bTrace},
    {"DSEP", &Stage::decSep},
    {"DATE", &Stage::fDate},
    {"FIXM", &Stage::fixMode},
    {"VCLK", IntField{&Stage::iClickVol, 0, 100}},
    {"BRGH", IntField{&Stage::iDspBrth, 0, 9}},
    {"VEFX", IntField{&Stage::iEffVol, 0, 100}},
    {"DECS", IntField{&Stage::nDecs, kDecsRange.lo, kDecsRange.hi}},
    {"NDIG", IntField{&Stage::nDigits, kDigitsRange.lo, kDigitsRange.hi}},
    // The window clamps the scale to these bounds when it opens; holding it
    // there from the start keeps a wild value away from every size computed
    // before that.
    {"WScale", NumberField{&Stage::scrScale, 0.25, 1.0}},
    {"WTape", &Stage::bWinTape},
    {"WStkFin", &Stage::bWinMem},
};

const char* const kKeyTable = "KEQU";

bool SameText(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// The setting texts are tested as the rest of the program tests them.
bool SameText(const std::string& a, const char* b) { return Settings_Vars::SameText(a, b); }

// Takes one member's value into the stage; false (with the reason) when the
// value is not of the member's kind.
bool Take(Stage& stage, const Member& m, const QJsonValue& v, JsonValues::MemberReader& reader) {
    const QString key = QString::fromLatin1(m.key);
    return std::visit(
        [&](auto&& f) {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, bool Stage::*> || std::is_same_v<F, std::string Stage::*>) {
                return reader.Take(key, v, stage.*f);
            } else {
                double x = 0;
                if (!reader.Take(key, v, x)) return false;
                // Upper limit first, then the lower one, in double precision.
                if constexpr (std::is_same_v<F, IntField>)
                    stage.*(f.field) = LimitedWhole(x, {f.lo, f.hi});
                else
                    stage.*(f.field) = std::max(f.lo, std::min(f.hi, x));
                return true;
            }
        },
        m.field);
}

QJsonValue Give(const Stage& stage, const Field& field) {
    return std::visit(
        [&](auto&& f) -> QJsonValue {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, bool Stage::*>)
                return stage.*f;
            else if constexpr (std::is_same_v<F, std::string Stage::*>)
                return QString::fromStdString(stage.*f);
            else if constexpr (std::is_same_v<F, IntField>)
                return static_cast<qint64>(stage.*(f.field));
            else
                return std::isfinite(stage.*(f.field)) ? QJsonValue(stage.*(f.field)) : QJsonValue(0.3);
        },
        field);
}

// Reads the object into the stage and validates it. False, with the reason
// in the reader, when a member has the wrong kind of value.
bool ReadInto(Stage& stage, const QJsonObject& object, JsonValues::MemberReader& reader) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString name = it.key();
        if (SameText(name, kKeyTable)) {
            std::string table;
            if (!reader.Take(QString::fromLatin1(kKeyTable), it.value(), table)) return false;
            stage.keyAsciiEquiv = KeyTableText::Parse(table);
            continue;
        }
        for (const Member& m : kMembers) {
            if (!SameText(name, m.key)) continue;
            if (!Take(stage, m, it.value(), reader)) return false;
            break;
        }
    }
    // Texts outside their sets fall back; accepted ones stay as written.
    if (!SameText(stage.decSep, ".") && !SameText(stage.decSep, ",")) stage.decSep = ".";
    stage.fDate = DateFormatOrDefault(stage.fDate);
    stage.fixMode = FixModeOrDefault(stage.fixMode);
    return true;
}

}  // namespace

LoadNote SettingsAutoLoad() {
    return LoadSupportFile(kFileName, QStringLiteral("The calculator starts with its default settings."),
                           [](const QJsonObject& object, QString& reason) {
                               Stage stage = Stage::Current();
                               JsonValues::MemberReader reader;
                               if (!ReadInto(stage, object, reader)) {
                                   reason = reader.reason;
                                   return false;
                               }
                               stage.Commit();
                               return true;
                           });
}

QString SettingsAutoSave() {
    const Stage stage = Stage::Current();
    OrderedJson object;
    for (const Member& m : kMembers) object.Add(QLatin1String(m.key), Give(stage, m.field));
    object.Add(QLatin1String(kKeyTable), QString::fromStdString(KeyTableText::Write(stage.keyAsciiEquiv)));
    return SaveToSupportFile(kFileName, object.Compact(), QStringLiteral("Error Saving 'Settings'"));
}

}  // namespace File_Actions
