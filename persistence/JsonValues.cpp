/*
 * Converts JSON values into the calculator's kinds. MemberReader wraps each conversion so that a
 * failed one records a reason and leaves its target unchanged.
 */
#include "persistence/JsonValues.h"

#include <QVariant>
#include <cmath>

namespace JsonValues {

std::optional<double> Number(const QJsonValue& v) {
    // Strings, booleans and null fail as well, even when the text looks like a number.
    if (!v.isDouble() || !std::isfinite(v.toDouble())) return std::nullopt;
    return v.toDouble();
}

std::optional<int64_t> Whole(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const QVariant exact = v.toVariant();
    // An integer Qt keeps as a 64-bit integer is used as is, so 9007199254740993 is not rounded
    // through a double.
    if (exact.typeId() == QMetaType::LongLong) return exact.toLongLong();
    const double x = std::trunc(v.toDouble());
    // The test is written so that NaN also fails. The range runs from -2^63 inclusive to 2^63
    // exclusive, so -2.7 becomes -2 and 1e19 is refused.
    if (!(x >= -0x1p63 && x < 0x1p63)) return std::nullopt;
    return static_cast<int64_t>(x);
}

bool MemberReader::Wrong(const QString& key, const char* what) {
    reason = QStringLiteral("the value of \"%1\" is not %2").arg(key, QLatin1String(what));
    return false;
}

bool MemberReader::Take(const QString& key, const QJsonValue& v, double& target) {
    const auto x = Number(v);
    if (!x) return Wrong(key, "a number");
    target = *x;
    return true;
}

bool MemberReader::Take(const QString& key, const QJsonValue& v, int64_t& target) {
    const auto n = Whole(v);
    if (!n) return Wrong(key, "a whole number of at most 64 bits");
    target = *n;
    return true;
}

bool MemberReader::Take(const QString& key, const QJsonValue& v, bool& target) {
    if (!v.isBool()) return Wrong(key, "true or false");
    target = v.toBool();
    return true;
}

bool MemberReader::Take(const QString& key, const QJsonValue& v, std::string& target) {
    if (!v.isString()) return Wrong(key, "a text");
    target = v.toString().toStdString();
    return true;
}

}  // namespace JsonValues
