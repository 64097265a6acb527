#pragma once
// A calculator reset as at start-up with its support folder in a fresh
// temporary folder, and small helpers to put files there and look at them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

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
