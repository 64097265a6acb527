#pragma once
// Values taken from a JSON file the way every file of the calculator takes
// them: nothing that is not finite, whole numbers that keep every digit the
// file wrote, and one wording for a value of the wrong kind.

#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace JsonValues {

// A finite number; nothing for anything else.
std::optional<double> Number(const QJsonValue& v);

// A 64-bit integer: written integers keep every digit, a fraction is cut
// toward zero; nothing for a number beyond 64 bits or a value that is no
// number.
std::optional<int64_t> Whole(const QJsonValue& v);

// Takes one member's value into `target` when it is of the target's kind;
// otherwise leaves the target alone, says why in `reason` ("the value of
// "KEY" is not a number") and returns false.
class MemberReader {
public:
    QString reason;

    bool Take(const QString& key, const QJsonValue& v, double& target);
    bool Take(const QString& key, const QJsonValue& v, int64_t& target);
    bool Take(const QString& key, const QJsonValue& v, bool& target);
    bool Take(const QString& key, const QJsonValue& v, std::string& target);

protected:
    // Always false, with the reason for a value that is not `what`.
    bool Wrong(const QString& key, const char* what);
};

}  // namespace JsonValues
