#include "persistence/JsonValues.h"

#include <QVariant>
#include <cmath>

namespace JsonValues {

std::optional<double> Number(const QJsonValue& v) {
    if (!v.isDouble() || !std::isfinite(v.toDouble())) return std::nullopt;
    return v.toDouble();
}

std::optional<int64_t> Whole(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const QVariant exact = v.toVariant();
    if (exact.typeId() == QMetaType::LongLong) return exact.toLongLong();
    const double x = std::trunc(v.toDouble());
    if (!(x >= -0x1p63 && x < 0x1p63)) return std::nullopt;
    return static_cast<int64_t>(x);
}

}  // namespace JsonValues
