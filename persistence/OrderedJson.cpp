#include "persistence/OrderedJson.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Qt's own compact text of the one member, `"name":value`, without the
// braces of the object around it.
QByteArray MemberText(const QString& name, const QJsonValue& value) {
    const QByteArray text = QJsonDocument(QJsonObject{{name, value}}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

}  // namespace

void OrderedJson::Append(const QByteArray& member) {
    if (!members.isEmpty()) members += ',';
    members += member;
}

OrderedJson& OrderedJson::Add(const QString& name, const QJsonValue& value) {
    Append(MemberText(name, value));
    return *this;
}

OrderedJson& OrderedJson::Add(const QString& name, const OrderedJson& section) {
    // The name as Qt writes it before an empty object, then the section's
    // own text in place of that "{}".
    Append(MemberText(name, QJsonObject()).chopped(2) + section.Compact());
    return *this;
}

QByteArray OrderedJson::Compact() const { return '{' + members + '}'; }
