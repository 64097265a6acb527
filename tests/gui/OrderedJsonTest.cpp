// Objects written in the order their members were added, with every name
// and value exactly as Qt's own JSON writer spells it.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>
#include <ostream>
#include <string>

#include "persistence/OrderedJson.h"

namespace {

// Qt's compact writer is the reference every case is held to: the expected text is whatever
// QJsonDocument makes of the same object, not a string spelled out by hand.
std::string QtText(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Texts and numbers whose spelling a hand-made writer easily gets wrong.
struct Spelling {
    // Shown by PrintTo and used as the test's name by the generator below, so it must stay made of
    // letters, digits or underscores and be unique in the table.
    const char* name;
    QString text;
    // Written under the member name `text`, so nested arrays and objects are covered as well as
    // plain values.
    QJsonValue value;
};
// Lets gtest print a failing case by its name rather than by the bytes of its strings.
void PrintTo(const Spelling& s, std::ostream* os) { *os << s.name; }

// OtherControls passes an explicit length of 2 so the leading NUL byte is kept instead of ending
// the string; IntegerPastDoublePrecision is 2^53 + 1, which a double cannot hold, so a writer that
// passed integers through a double would lose its last digit.
const Spelling kSpellings[] = {
    {"Quote", QStringLiteral("say \"hi\""), QStringLiteral("\"")},
    {"Backslash", QStringLiteral("a\\b"), QStringLiteral("\\\\")},
    {"Slash", QStringLiteral("42/7"), QStringLiteral("//")},
    {"ShortEscapes", QStringLiteral("\b\f\n\r\t"), QStringLiteral("\t\n")},
    {"OtherControls", QString::fromUtf8("\x01\x1f\x7f"), QString::fromUtf8("\x00\x1b", 2)},
    {"NonAscii", QString::fromUtf8("÷ ∑ é"), QString::fromUtf8("€ 😀")},
    {"LineSeparator", QString::fromUtf8("\u2028\u2029"), QString::fromUtf8("\u2028")},
    {"LoneSurrogate", QString(QChar(0xD800)), QString(QChar(0xDC00))},
    {"Braces", QStringLiteral("{}"), QStringLiteral("}{")},
    {"EmptyName", QString(), QString()},
    {"ShortestDouble", QStringLiteral("x"), 0.1 + 0.2},
    {"PlainDecimal", QStringLiteral("x"), 0.3},
    {"WholeDouble", QStringLiteral("x"), 360.0},
    {"LargeExponent", QStringLiteral("x"), -1e100},
    {"SmallExponent", QStringLiteral("x"), 2.5e-300},
    {"NegativeZero", QStringLiteral("x"), -0.0},
    {"LargestDouble", QStringLiteral("x"), std::numeric_limits<double>::max()},
    {"SmallestDouble", QStringLiteral("x"), std::numeric_limits<double>::denorm_min()},
    {"LargestInteger", QStringLiteral("x"), std::numeric_limits<qint64>::max()},
    {"SmallestInteger", QStringLiteral("x"), std::numeric_limits<qint64>::min()},
    {"IntegerPastDoublePrecision", QStringLiteral("x"), qint64{9007199254740993}},
    {"Infinity", QStringLiteral("x"), std::numeric_limits<double>::infinity()},
    {"True", QStringLiteral("x"), true},
    {"Null", QStringLiteral("x"), QJsonValue()},
    {"Array", QStringLiteral("x"), QJsonArray{1, QStringLiteral("\"a\""), 0.5}},
    {"Object", QStringLiteral("x"), QJsonObject{{QStringLiteral("b\\"), 1}, {QStringLiteral("a"), false}}},
};

class OrderedJsonSpelling : public ::testing::TestWithParam<Spelling> {};

// As a member, and as the name and value of a nested section.
TEST_P(OrderedJsonSpelling, IsQtsOwn) {
    const Spelling& s = GetParam();
    // A single member leaves QJsonObject's sorting of names nothing to reorder, so Qt's text is a
    // fair reference for order as well as spelling.
    const QJsonObject alone{{s.text, s.value}};
    EXPECT_EQ(OrderedJson().Add(s.text, s.value).Compact().toStdString(), QtText(alone));
    EXPECT_EQ(OrderedJson().Add(s.text, OrderedJson().Add(s.text, s.value)).Compact().toStdString(),
              QtText(QJsonObject{{s.text, alone}}));
}

// The generator makes each case's name part of the test's name, such as
// Cases/OrderedJsonSpelling.IsQtsOwn/Quote.
INSTANTIATE_TEST_SUITE_P(Cases, OrderedJsonSpelling, ::testing::ValuesIn(kSpellings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OrderedJson, KeepsTheOrderOfAdding) {
    OrderedJson section;
    section.Add(QStringLiteral("y"), true).Add(QStringLiteral("b"), QJsonValue());
    OrderedJson object;
    // Names are added out of alphabetical order (z, a, m, e), so a writer that sorted them, as
    // QJsonObject does, would fail the exact-text check.
    object.Add(QStringLiteral("z"), 1)
        .Add(QStringLiteral("a"), QStringLiteral("x"))
        .Add(QStringLiteral("m"), section)
        .Add(QStringLiteral("e"), OrderedJson());
    const QByteArray text = object.Compact();
    EXPECT_EQ(text.toStdString(), R"({"z":1,"a":"x","m":{"y":true,"b":null},"e":{}})");
    // Parsing the text back shows it is valid JSON with the same members; QJsonObject comparison
    // ignores order, so this half checks content only.
    EXPECT_EQ(QJsonDocument::fromJson(text).object(),
              (QJsonObject{{"z", 1}, {"a", "x"}, {"m", QJsonObject{{"y", true}, {"b", QJsonValue()}}}, {"e", QJsonObject()}}));
    // An object with nothing added is written as a bare pair of braces.
    EXPECT_EQ(OrderedJson().Compact(), "{}");
}

}  // namespace
