#pragma once
// A calculator reset as at start-up with its support folder in a fresh
// temporary folder, and small helpers to put files there and look at them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "persistence/JsonFile.h"
#include "tests/core/TestSupport.h"

// A value in every stack entry and financial register that no reset gives,
// small, large and inexact ones among them.
inline void FillStackAndFinance() {
    Calculator::Stk = {-0.0000123, 1.0 / 3, -2.5e-300, 1.7976931348623157e308, 42};
    TvmBrain& f = *Calculator::Fin;
    f.N = 360;
    f.xI = 0.5416666666666666;
    f.PV = -250000.01;
    f.PMT = 1498.8763;
    f.FV = 0.1 + 0.2;
    f.Begin = true;
    f.Odd = true;
    f.Group = 12;
}

// The storage registers as a file writes them, register then count for
// each index from 00 to 99, named `reg` and `count` followed by the two
// digits: a reset calculator's 0 and 1, or the texts `changed` gives.
struct RegisterText {
    std::string value = "0", count = "1";
};
inline std::string RegisterMembers(const std::string& reg, const std::string& count,
                                   const std::map<size_t, RegisterText>& changed) {
    std::string text;
    for (size_t i = 0; i < Calculator::kRegisters; ++i) {
        const std::string digits{static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
        const auto found = changed.find(i);
        const RegisterText r = found == changed.end() ? RegisterText{} : found->second;
        if (i > 0) text += ',';
        text += '"' + reg + digits + "\":" + r.value + ",\"" + count + digits + "\":" + r.count;
    }
    return text;
}

class FileTest : public EngineTest {
protected:
    QTemporaryDir tmp;

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        Global_Variables::AppFolder = tmp.path().toStdString();
        JsonFile::ResetShields();
    }

    QString Path(const QString& name) const { return tmp.filePath(name); }

    void Put(const QString& name, const QByteArray& bytes) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray Get(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QJsonObject Object(const QString& name) const { return QJsonDocument::fromJson(Get(name)).object(); }

    // Files in the folder other than `name` itself whose name begins with it.
    QStringList Aside(const QString& name) const {
        QStringList found = QDir(tmp.path()).entryList({name + QStringLiteral(".unreadable-*")}, QDir::Files);
        return found;
    }
};

// Start-up as a user meets it: the user's data folder is a fresh temporary
// folder, and the support folder within it is where Put leaves files.
class DataFolderTest : public EngineTest {
protected:
    QTemporaryDir data;
    QByteArray savedData;
    QString folder;

    void SetUp() override {
        EngineTest::SetUp();
        JsonFile::ResetShields();
        savedData = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        folder = data.filePath(QStringLiteral("ZavikSoftware/Zavik-T5R Velluna"));
    }
    void TearDown() override {
        qputenv("XDG_DATA_HOME", savedData);
        EngineTest::TearDown();
    }

    void Put(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(folder);
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};
