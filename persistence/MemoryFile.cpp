// "Memory.txt": the calculator's memory as one flat JSON object: the stack
// with LAST X, the financial registers and modes, the 100 storage registers
// with their cash-flow counts, and every program line that is not empty.

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "persistence/FileActions.h"
#include "persistence/SupportFileIO.h"

namespace File_Actions {

namespace {

const QString kFileName = QStringLiteral("Memory.txt");

struct Stage {
    std::array<double, Calculator::kStackSize> Stk;
    double N, xI, PV, PMT, FV;
    bool Begin, Odd;
    int64_t Group;
    std::array<double, Calculator::kRegisters> StoReg;
    std::array<int64_t, Calculator::kRegisters> Nj;
    std::array<std::string, Calculator::kProgramLines> PrgLst;

    static Stage Current() {
        const TvmBrain& f = *Calculator::Fin;
        return Stage{Calculator::Stk, f.N,     f.xI,  f.PV,   f.PMT, f.FV, f.Begin, f.Odd, f.Group,
                     Calculator::StoReg, Calculator::Nj, Calculator::PrgLst};
    }

    void Commit() const {
        TvmBrain& f = *Calculator::Fin;
        Calculator::Stk = Stk;
        f.N = N;
        f.xI = xI;
        f.PV = PV;
        f.PMT = PMT;
        f.FV = FV;
        f.Begin = Begin;
        f.Odd = Odd;
        f.Group = Group;
        Calculator::StoReg = StoReg;
        Calculator::Nj = Nj;
        Calculator::PrgLst = PrgLst;
    }
};

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString Index(int64_t i, int width) { return QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')); }

// The members of the stack and the financial registers that hold a double.
struct NumberMember {
    const char* prefix;
    const char* suffix;
    double Stage::*field;
    int stackIndex;  // -1 when `field` is used
};

double* Target(Stage& s, const NumberMember& m) {
    return m.stackIndex >= 0 ? &s.Stk[static_cast<size_t>(m.stackIndex)] : &(s.*(m.field));
}
double Value(const Stage& s, const NumberMember& m) {
    return m.stackIndex >= 0 ? s.Stk[static_cast<size_t>(m.stackIndex)] : s.*(m.field);
}

const NumberMember kNumbers[] = {
    {"Stk", "LX", nullptr, 0},        {"Stk", "X", nullptr, 1},         {"Stk", "Y", nullptr, 2},
    {"Stk", "Z", nullptr, 3},         {"Stk", "T", nullptr, 4},         {"Fin", "N", &Stage::N, -1},
    {"Fin", "I", &Stage::xI, -1},     {"Fin", "PV", &Stage::PV, -1},    {"Fin", "PMT", &Stage::PMT, -1},
    {"Fin", "FV", &Stage::FV, -1},
};

class Reader {
public:
    explicit Reader(Stage& stage) : s(stage) {}
    QString reason;

    bool Member(const QString& name, const QJsonValue& v) {
        // Prefix before the first "-", suffix up to the second one.
        const QStringList parts = name.split(QLatin1Char('-'));
        const QString prefix = parts.value(0);
        const QString suffix = parts.value(1);

        for (const NumberMember& m : kNumbers)
            if (Same(prefix, m.prefix) && Same(suffix, m.suffix)) return Number(name, v, Target(s, m));

        if (Same(prefix, "Fin") && Same(suffix, "BEG")) return Bool(name, v, s.Begin);
        if (Same(prefix, "Fin") && Same(suffix, "ODD")) return Bool(name, v, s.Odd);
        // Any group is taken: amortization refuses one outside 1..99 itself.
        if (Same(prefix, "Fin") && Same(suffix, "GRP")) return Whole(name, v, s.Group);

        const bool reg = Same(prefix, "REG"), nj = Same(prefix, "Nj"), prg = Same(prefix, "PRG");
        if (!reg && !nj && !prg) return true;  // not ours: ignored
        const double last = prg ? Calculator::kProgramLines - 1 : Calculator::kRegisters - 1;
        const double index = std::trunc(NumText::Val(suffix.toStdString()));
        if (!Global_Methods::InRange(index, 0, last)) return true;  // out of range: ignored
        const auto i = static_cast<size_t>(index);
        if (reg) return Number(name, v, &s.StoReg[i]);
        if (nj) {
            // A cash flow repeats at least once; NPV costs the same at any count.
            if (!Whole(name, v, s.Nj[i])) return false;
            s.Nj[i] = std::max<int64_t>(s.Nj[i], 1);
            return true;
        }
        if (!v.isString()) return Wrong(name, "a text");
        s.PrgLst[i] = v.toString().toStdString();
        return true;
    }

private:
    Stage& s;

    bool Wrong(const QString& name, const char* what) {
        reason = QStringLiteral("the value of \"%1\" is not %2").arg(name, QLatin1String(what));
        return false;
    }
    bool Number(const QString& name, const QJsonValue& v, double* target) {
        if (!v.isDouble() || !std::isfinite(v.toDouble())) return Wrong(name, "a number");
        *target = v.toDouble();
        return true;
    }
    bool Bool(const QString& name, const QJsonValue& v, bool& target) {
        if (!v.isBool()) return Wrong(name, "true or false");
        target = v.toBool();
        return true;
    }
    // A 64-bit integer: written integers keep every digit, a fraction is cut
    // toward zero, and a number beyond 64 bits is no count at all.
    bool Whole(const QString& name, const QJsonValue& v, int64_t& target) {
        if (!v.isDouble()) return Wrong(name, "a number");
        const QVariant exact = v.toVariant();
        if (exact.typeId() == QMetaType::LongLong) {
            target = exact.toLongLong();
            return true;
        }
        const double x = std::trunc(v.toDouble());
        if (!(x >= -0x1p63 && x < 0x1p63)) return Wrong(name, "a whole number of at most 64 bits");
        target = static_cast<int64_t>(x);
        return true;
    }
};

}  // namespace

LoadNote MemoryAutoLoad() {
    return LoadSupportFile(kFileName, QStringLiteral("The calculator starts with a cleared memory."),
                           [](const QJsonObject& object, QString& reason) {
                               Stage stage = Stage::Current();
                               Reader reader(stage);
                               for (auto it = object.begin(); it != object.end(); ++it) {
                                   if (reader.Member(it.key(), it.value())) continue;
                                   reason = reader.reason;
                                   return false;
                               }
                               stage.Commit();
                               return true;
                           });
}

QString MemoryAutoSave() {
    const Stage s = Stage::Current();
    QJsonObject object;
    // A value that is not finite has no JSON form; leaving its member out
    // brings it back as the cleared 0 rather than spoiling the file.
    auto number = [&](const QString& name, double x) {
        if (std::isfinite(x)) object.insert(name, x);
    };
    object.insert(QStringLiteral("TYPE"), QStringLiteral("MEMORY"));
    for (const NumberMember& m : kNumbers)
        number(QStringLiteral("%1-%2").arg(QLatin1String(m.prefix), QLatin1String(m.suffix)), Value(s, m));
    object.insert(QStringLiteral("Fin-BEG"), s.Begin);
    object.insert(QStringLiteral("Fin-ODD"), s.Odd);
    object.insert(QStringLiteral("Fin-GRP"), static_cast<qint64>(s.Group));
    for (size_t i = 0; i < Calculator::kRegisters; ++i) {
        number(QStringLiteral("REG-") + Index(static_cast<int64_t>(i), 2), s.StoReg[i]);
        object.insert(QStringLiteral("Nj-") + Index(static_cast<int64_t>(i), 2), static_cast<qint64>(s.Nj[i]));
    }
    for (size_t j = 0; j < Calculator::kProgramLines; ++j)
        if (!s.PrgLst[j].empty())
            object.insert(QStringLiteral("PRG-") + Index(static_cast<int64_t>(j), 3), QString::fromStdString(s.PrgLst[j]));
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return SaveToSupportFile(kFileName, text, QStringLiteral("Error Saving 'Memory'"));
}

}  // namespace File_Actions
