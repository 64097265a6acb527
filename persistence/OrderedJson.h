#pragma once
// A JSON object written with its members in the order they were added.
// QJsonObject sorts its names, so a file written through it lists them
// alphabetically; people read, compare and edit the calculator's files, and
// they read best in the order the calculator thinks of them. Qt still writes
// every name and value, so escaping and number text stay exactly Qt's and
// the text reads back through QJsonDocument as the same object.

#include <QByteArray>
#include <QJsonValue>
#include <QString>

class OrderedJson {
public:
    // Adds a member after those already added. Names are not checked for
    // repeats: each writer adds each of its names once.
    OrderedJson& Add(const QString& name, const QJsonValue& value);
    // Adds a nested object, in its own order, as one member.
    OrderedJson& Add(const QString& name, const OrderedJson& section);

    // The object's compact text: no white space, no line end.
    QByteArray Compact() const;

private:
    QByteArray members;  // the members' texts so far, comma-separated

    void Append(const QByteArray& member);
};
