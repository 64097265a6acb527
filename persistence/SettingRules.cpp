#include "persistence/SettingRules.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace File_Actions {

namespace {
bool SameText(const std::string& a, const char* b) {
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}
}  // namespace

int64_t LimitedWhole(double x, WholeRange range) {
    return static_cast<int64_t>(std::trunc(std::max(range.lo, std::min(range.hi, x))));
}

std::string DateFormatOrDefault(const std::string& text) {
    return SameText(text, "D.MY") || SameText(text, "Y.MD") ? text : "M.DY";
}

std::string FixModeOrDefault(const std::string& text) {
    return SameText(text, "ALL") || SameText(text, "SCI") || SameText(text, "ENG") ? text : "FIX";
}

}  // namespace File_Actions
