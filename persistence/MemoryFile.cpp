// "Memory.txt": the calculator's memory as one flat JSON object: the stack
// with LAST X, the financial registers and modes, the 100 storage registers
// with their cash-flow counts, and every program line that is not empty.

#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/NumberText.h"
#include "persistence/FileActions.h"
#include "persistence/JsonValues.h"
#include "persistence/MemoryStage.h"
#include "persistence/OrderedJson.h"
#include "persistence/SupportFileIO.h"

namespace File_Actions {

namespace {

const QString kFileName = QStringLiteral("Memory.txt");


bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString Index(int64_t i, int width) { return QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')); }

class Reader : public JsonValues::MemberReader {
public:
    explicit Reader(MemoryStage& stage) : s(stage) {}

    bool Member(const QString& name, const QJsonValue& v) {
        // Prefix before the first "-", suffix up to the second one.
        const QStringList parts = name.split(QLatin1Char('-'));
        const QString prefix = parts.value(0);
        const QString suffix = parts.value(1);

        for (const NumberMember& m : kNumberMembers)
            if (Same(prefix, m.section) && Same(suffix, m.key)) return Take(name, v, *Target(s, m));

        if (Same(prefix, "Fin") && Same(suffix, "BEG")) return Take(name, v, s.Begin);
        if (Same(prefix, "Fin") && Same(suffix, "ODD")) return Take(name, v, s.Odd);
        // Any group is taken: amortization refuses one outside 1..99 itself.
        if (Same(prefix, "Fin") && Same(suffix, "GRP")) return Take(name, v, s.Group);

        const bool reg = Same(prefix, "REG"), nj = Same(prefix, "Nj"), prg = Same(prefix, "PRG");
        if (!reg && !nj && !prg) return true;  // not ours: ignored
        const double last = prg ? Calculator::kProgramLines - 1 : Calculator::kRegisters - 1;
        const double index = std::trunc(NumText::Val(suffix.toStdString()));
        if (!Global_Methods::InRange(index, 0, last)) return true;  // out of range: ignored
        const auto i = static_cast<size_t>(index);
        if (reg) return Take(name, v, s.StoReg[i]);
        if (nj) {
            // A cash flow repeats at least once; NPV costs the same at any count.
            if (!Take(name, v, s.Nj[i])) return false;
            s.Nj[i] = std::max<int64_t>(s.Nj[i], 1);
            return true;
        }
        return Take(name, v, s.PrgLst[i]);
    }

private:
    MemoryStage& s;
};

}  // namespace

LoadNote MemoryAutoLoad() {
    return LoadSupportFile(kFileName, QStringLiteral("The calculator starts with a cleared memory."),
                           [](const QJsonObject& object, QString& reason) {
                               MemoryStage stage = MemoryStage::Current();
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
    const MemoryStage s = MemoryStage::Current();
    OrderedJson object;
    // A value that is not finite has no JSON form; leaving its member out
    // brings it back as the cleared 0 rather than spoiling the file.
    auto number = [&](const QString& name, double x) {
        if (std::isfinite(x)) object.Add(name, x);
    };
    object.Add(QStringLiteral("TYPE"), QStringLiteral("MEMORY"));
    for (const NumberMember& m : kNumberMembers)
        number(QStringLiteral("%1-%2").arg(QLatin1String(m.section), QLatin1String(m.key)), Value(s, m));
    object.Add(QStringLiteral("Fin-BEG"), s.Begin);
    object.Add(QStringLiteral("Fin-ODD"), s.Odd);
    object.Add(QStringLiteral("Fin-GRP"), static_cast<qint64>(s.Group));
    for (size_t i = 0; i < Calculator::kRegisters; ++i) {
        number(QStringLiteral("REG-") + Index(static_cast<int64_t>(i), 2), s.StoReg[i]);
        object.Add(QStringLiteral("Nj-") + Index(static_cast<int64_t>(i), 2), static_cast<qint64>(s.Nj[i]));
    }
    for (size_t j = 0; j < Calculator::kProgramLines; ++j)
        if (!s.PrgLst[j].empty())
            object.Add(QStringLiteral("PRG-") + Index(static_cast<int64_t>(j), 3), QString::fromStdString(s.PrgLst[j]));
    return SaveToSupportFile(kFileName, object.Compact(), QStringLiteral("Error Saving 'Memory'"));
}

}  // namespace File_Actions
