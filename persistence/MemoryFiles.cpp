#include "persistence/MemoryFiles.h"

#include <QJsonDocument>
#include <cmath>
#include <optional>

#include "engine/Program.h"
#include "engine/SettingsVars.h"
#include "persistence/JsonFile.h"
#include "persistence/JsonValues.h"
#include "persistence/MemoryStage.h"
#include "persistence/OrderedJson.h"
#include "persistence/SafeFile.h"
#include "persistence/SettingRules.h"

namespace File_Actions {

namespace {

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString Index(size_t i, int width) { return QStringLiteral("%1").arg(static_cast<qulonglong>(i), width, 10, QLatin1Char('0')); }

// The member named `key`, letter case ignored (the exact spelling first).
std::optional<QJsonValue> Find(const QJsonObject& object, const char* key) {
    const auto exact = object.constFind(QLatin1String(key));
    if (exact != object.constEnd()) return exact.value();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (Same(it.key(), key)) return it.value();
    return std::nullopt;
}

// The index in a key made of a letter and `digits` decimal digits ("R07",
// "N07") or of the digits alone ("042"); nothing for any other key.
std::optional<size_t> IndexIn(const QString& key, const char* letter, int digits) {
    const int start = letter ? 1 : 0;
    if (key.size() != start + digits) return std::nullopt;
    if (letter && !Same(key.left(1), letter)) return std::nullopt;
    size_t index = 0;
    for (int i = start; i < key.size(); ++i) {
        const char16_t c = key[i].unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        index = index * 10 + static_cast<size_t>(c - u'0');
    }
    return index;
}

// Everything opening may change, read into a copy first.
struct Stage {
    MemoryStage memory;
    int64_t prgLine;
    bool bALG, bDecPer;
    std::string fDate, fixMode;
    int64_t nDecs, nDigits;

    static Stage Current() {
        namespace S = Settings_Vars;
        return Stage{MemoryStage::Current(), Calculator::prgLine, S::bALG,  S::bDecPer,
                     S::fDate,               S::fixMode,          S::nDecs, S::nDigits};
    }
    void Commit() const {
        namespace S = Settings_Vars;
        memory.Commit();
        Calculator::prgLine = prgLine;
        S::bALG = bALG;
        S::bDecPer = bDecPer;
        S::fDate = fDate;
        S::fixMode = fixMode;
        S::nDecs = nDecs;
        S::nDigits = nDigits;
    }
};

// Reads a memory file's object into the stage; false with the reason at the
// first value the calculator cannot take.
class Reader : public JsonValues::MemberReader {
public:
    explicit Reader(Stage& stage) : s(stage), m(stage.memory) {}

    bool Read(const QJsonObject& root) {
        if (const auto logic = Find(root, "LOGIC")) {
            std::string text;
            if (!Take(QStringLiteral("LOGIC"), *logic, text)) return false;
            s.bALG = Same(QString::fromStdString(text), "ALG");
        }
        QJsonObject section;
        bool present = false;
        if (!Section(root, "STK", section, present)) return false;
        if (present)
            for (const NumberMember& n : kNumberMembers)
                if (Same(QLatin1String(n.section), "Stk") && !Optional(section, n.key, *Target(m, n))) return false;

        if (!Section(root, "FIN", section, present)) return false;
        if (present) {
            for (const NumberMember& n : kNumberMembers)
                if (Same(QLatin1String(n.section), "Fin") && !Optional(section, n.key, *Target(m, n))) return false;
            if (!Optional(section, "BEG", m.Begin) || !Optional(section, "ODD", m.Odd) ||
                !Optional(section, "GRP", m.Group))
                return false;
        }

        if (!Section(root, "REG", section, present)) return false;
        if (present && !Registers(section)) return false;

        if (!Section(root, "PRG", section, present)) return false;
        if (present && !Program(section)) return false;

        if (!Section(root, "SETT", section, present)) return false;
        if (present && !Settings(section)) return false;
        return true;
    }

private:
    Stage& s;
    MemoryStage& m;

    bool Section(const QJsonObject& root, const char* name, QJsonObject& out, bool& present) {
        const auto value = Find(root, name);
        present = value.has_value();
        if (!present) return true;
        if (!value->isObject()) return Wrong(QLatin1String(name), "a JSON object");
        out = value->toObject();
        return true;
    }

    // The member named `key` when the section has one; a section without it
    // leaves the target as it is.
    template <typename T>
    bool Optional(const QJsonObject& section, const char* key, T& target) {
        const auto v = Find(section, key);
        return !v || Take(QLatin1String(key), *v, target);
    }

    // Every register the section does not name is cleared with a count of 1.
    bool Registers(const QJsonObject& section) {
        m.StoReg.fill(0);
        m.Nj.fill(1);
        for (auto it = section.constBegin(); it != section.constEnd(); ++it) {
            if (const auto i = IndexIn(it.key(), "R", 2)) {
                if (!Take(it.key(), it.value(), m.StoReg[*i])) return false;
            } else if (const auto j = IndexIn(it.key(), "N", 2)) {
                if (!Take(it.key(), it.value(), m.Nj[*j])) return false;
            }
        }
        return true;
    }

    // Every line the section does not name ends empty, line 0 included.
    bool Program(const QJsonObject& section) {
        for (std::string& line : m.PrgLst) line.clear();
        for (auto it = section.constBegin(); it != section.constEnd(); ++it)
            if (const auto j = IndexIn(it.key(), nullptr, 3))
                if (!Take(it.key(), it.value(), m.PrgLst[*j])) return false;
        s.prgLine = 0;
        return true;
    }

    bool Settings(const QJsonObject& section) {
        if (!Optional(section, "ALGM", s.bALG) || !Optional(section, "NXX", s.bDecPer)) return false;
        if (const auto date = Find(section, "DATE")) {
            if (!Take(QStringLiteral("DATE"), *date, s.fDate)) return false;
            s.fDate = DateFormatOrDefault(s.fDate);
        }
        if (const auto mode = Find(section, "FIXM")) {
            if (!Take(QStringLiteral("FIXM"), *mode, s.fixMode)) return false;
            s.fixMode = FixModeOrDefault(s.fixMode);
        }
        // Decimals and digits are brought into their ranges, as the settings
        // file brings them.
        const std::pair<const char*, std::pair<int64_t*, WholeRange>> limited[] = {
            {"DECS", {&s.nDecs, kDecsRange}}, {"NDIG", {&s.nDigits, kDigitsRange}}};
        for (const auto& [key, place] : limited) {
            const auto v = Find(section, key);
            double x = 0;
            if (!v) continue;
            if (!Take(QLatin1String(key), *v, x)) return false;
            *place.first = LimitedWhole(x, place.second);
        }
        return true;
    }
};

}  // namespace

QByteArray MemoryFileText(const Sections& sections) {
    const MemoryStage s = MemoryStage::Current();
    // The state never holds a value that is not finite; were one there, it
    // would have no JSON form, and 0 keeps the section whole.
    auto number = [](double x) { return QJsonValue(std::isfinite(x) ? x : 0.0); };
    // The section's numbers as the member table lists them, except that LAST
    // X, first there, follows T here.
    auto numbers = [&](const char* section, OrderedJson& into) {
        const NumberMember* lastX = nullptr;
        for (const NumberMember& n : kNumberMembers) {
            if (!Same(QLatin1String(n.section), section)) continue;
            if (n.stackIndex == 0)
                lastX = &n;
            else
                into.Add(QLatin1String(n.key), number(Value(s, n)));
        }
        if (lastX) into.Add(QLatin1String(lastX->key), number(Value(s, *lastX)));
    };

    // What the file is comes first, for anyone who opens it.
    OrderedJson root;
    root.Add(QStringLiteral("ID"), QStringLiteral("T5R"));
    root.Add(QStringLiteral("TYPE"), QStringLiteral("MEMORY"));
    root.Add(QStringLiteral("LOGIC"), s.PrgLst[0] == Calculator::kAlgMarker ? QStringLiteral("ALG") : QStringLiteral("RPN"));
    if (sections.stk) {
        OrderedJson stk;
        numbers("Stk", stk);
        root.Add(QStringLiteral("STK"), stk);
    }
    if (sections.fin) {
        OrderedJson fin;
        numbers("Fin", fin);
        fin.Add(QStringLiteral("BEG"), s.Begin);
        fin.Add(QStringLiteral("ODD"), s.Odd);
        fin.Add(QStringLiteral("GRP"), static_cast<qint64>(s.Group));
        root.Add(QStringLiteral("FIN"), fin);
    }
    if (sections.regs) {
        OrderedJson reg;
        for (size_t i = 0; i < Calculator::kRegisters; ++i) {
            reg.Add(QStringLiteral("R") + Index(i, 2), number(s.StoReg[i]));
            reg.Add(QStringLiteral("N") + Index(i, 2), static_cast<qint64>(s.Nj[i]));
        }
        root.Add(QStringLiteral("REG"), reg);
    }
    if (sections.prgm) {
        OrderedJson prg;
        for (size_t j = 0; j < Calculator::kProgramLines; ++j)
            if (!s.PrgLst[j].empty()) prg.Add(Index(j, 3), QString::fromStdString(s.PrgLst[j]));
        root.Add(QStringLiteral("PRG"), prg);
    }
    if (sections.pref) {
        namespace S = Settings_Vars;
        OrderedJson sett;
        sett.Add(QStringLiteral("ALGM"), S::bALG);
        sett.Add(QStringLiteral("NXX"), S::bDecPer);
        sett.Add(QStringLiteral("DATE"), QString::fromStdString(S::fDate));
        sett.Add(QStringLiteral("FIXM"), QString::fromStdString(S::fixMode));
        sett.Add(QStringLiteral("DECS"), static_cast<qint64>(S::nDecs));
        sett.Add(QStringLiteral("NDIG"), static_cast<qint64>(S::nDigits));
        root.Add(QStringLiteral("SETT"), sett);
    }
    return root.Compact();
}

QJsonObject MemoryFileObject(const Sections& sections) {
    return QJsonDocument::fromJson(MemoryFileText(sections)).object();
}

QString WriteMemoryFile(const QString& path, const QByteArray& text) { return SafeFile::Write(path, text); }

OpenResult ApplyMemoryObject(const QJsonObject& object) {
    OpenResult result;
    auto refuse = [&](const char* title, const char* message) {
        result.status = OpenResult::Refused;
        result.errTitle = title;
        result.errMsg = message;
        return result;
    };
    // A value that is not text counts as a text that differs.
    if (const auto id = Find(object, "ID"); id && !Same(id->toString(), "T5R"))
        return refuse("Wrong calculator File.", "Not for T5R calculator.");
    if (const auto type = Find(object, "TYPE"); type && !Same(type->toString(), "MEMORY"))
        return refuse("Wrong File Type", "The File is not a Memory file..");

    Stage stage = Stage::Current();
    Reader reader(stage);
    if (!reader.Read(object)) {
        result.status = OpenResult::Unusable;
        result.reason = reader.reason;
        return result;
    }
    stage.Commit();
    return result;
}

OpenResult OpenMemoryFile(const QString& path) {
    const JsonFile::ReadResult read = JsonFile::Read(path);
    // Every memory file says at least what it is; an empty one, or one of
    // blanks alone, chosen by the user, would otherwise change nothing
    // without a word.
    if (read.status == JsonFile::ReadResult::Ok && !read.empty) return ApplyMemoryObject(read.object);
    OpenResult result;
    result.status = OpenResult::Unusable;
    result.reason = read.status == JsonFile::ReadResult::Absent ? QStringLiteral("there is no such file")
                    : read.empty                                ? QStringLiteral("it is empty")
                                                                : read.reason;
    return result;
}

}  // namespace File_Actions
