#pragma once
// Tests that need a process of their own (a limit on file sizes, a signal, a
// second copy of the calculator) run one of the disabled tests named
// InChild.DISABLED_<name> in a fresh process of this test program. The child
// works in the data folder the parent gives it and reports the text of every
// message box it met on its standard output.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

struct ChildRun {
    bool finished = false;  // ended by itself within the time allowed
    int exitCode = -1;
    QStringList messages;   // message box texts, in the order shown
    QString output;         // everything it printed, for failure reports
    int runResult = -1;     // what App::Run returned, when the child ran it
};

inline constexpr const char* kChildDataHome = "VELLUNA_TEST_DATA_HOME";

// How long a parent waits on a child: for it to start, to say something, to
// end. Only a child that hangs waits it out. Under the sanitizers, with many
// children on two busy cores, a child has lived close to half a minute; this
// is more than ten times that, so that a slow machine is never taken for a
// hang.
inline constexpr int kChildHangGuardMs = 300000;

// Starts the test named `test` (Suite.Name) alone in a fresh process, with
// `dataHome` as the user's data folder.
inline std::unique_ptr<QProcess> StartTestInChild(const QString& test, const QString& dataHome) {
    auto child = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child's report is read from its output; a report file named for
    // the parent would be overwritten by the child's.
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    env.insert(QString::fromLatin1(kChildDataHome), dataHome);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The child's own temporary folders go inside the parent's, so that a
    // child killed on purpose leaves nothing behind.
    const QString tmp = dataHome + QStringLiteral("/tmp");
    QDir().mkpath(tmp);
    env.insert(QStringLiteral("TMPDIR"), tmp);
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=") + test, QStringLiteral("--gtest_also_run_disabled_tests")});
    return child;
}

// Starts InChild.DISABLED_<name> with `dataHome` as the user's data folder.
inline std::unique_ptr<QProcess> StartChild(const QString& name, const QString& dataHome) {
    return StartTestInChild(QStringLiteral("InChild.DISABLED_") + name, dataHome);
}

// Waits for a started child to end. One still running after `timeoutMs` is
// killed and counts as not finished: a hang fails the test instead of
// stopping the whole suite.
inline ChildRun FinishChild(QProcess& child, int timeoutMs = kChildHangGuardMs) {
    ChildRun run;
    child.waitForStarted(timeoutMs);
    if (child.error() == QProcess::FailedToStart) return run;
    // One whose end was already seen while waiting for its output counts.
    run.finished = child.state() == QProcess::NotRunning || child.waitForFinished(timeoutMs);
    if (!run.finished) {
        child.kill();
        child.waitForFinished(5000);
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = QString::fromUtf8(child.readAll());
    // In the sanitized build the child is sanitized too. Many tests judge a
    // child by what it reported rather than by how it ended, and a fault
    // found at its exit comes after its report: every sanitizer report ends
    // with this line, so the test that started the child fails on it.
    const QRegularExpression report(QStringLiteral("^SUMMARY: \\w+Sanitizer: "), QRegularExpression::MultilineOption);
    EXPECT_FALSE(run.output.contains(report)) << "the child's sanitizer found a fault\n" << run.output.toStdString();
    for (const QString& line : run.output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("MESSAGE ")))
            run.messages << QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(8).toLatin1()));
        else if (line.startsWith(QLatin1String("RUN ENDED ")))
            run.runResult = line.mid(10).toInt();
    }
    return run;
}

inline ChildRun RunInChild(const QString& name, const QString& dataHome, int timeoutMs = kChildHangGuardMs) {
    return FinishChild(*StartChild(name, dataHome), timeoutMs);
}

// For a test that must be the first of its process to do what it does (the
// application's start-up makes the one main window, which keeps what its
// first start-up gave it): the running test Suite.Name passes when its body,
// written as Suite.DISABLED_Name, passes alone in a fresh process.
inline void PassesInAProcessOfItsOwn(const QString& dataHome) {
    const ::testing::TestInfo* running = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(running, nullptr);
    const QString body =
        QString::fromUtf8(running->test_suite_name()) + QStringLiteral(".DISABLED_") + QString::fromUtf8(running->name());
    const ChildRun run = FinishChild(*StartTestInChild(body, dataHome));
    ASSERT_TRUE(run.finished) << body.toStdString() << " did not end\n" << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String("[  PASSED  ] 1 test.")))
        << body.toStdString() << " did not run\n" << run.output.toStdString();
}

// Sets or unsets environment variables, which a child started meanwhile
// inherits, for as long as it lives.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
            if (kept->second.isNull())
                qunsetenv(kept->first);
            else
                qputenv(kept->first, kept->second);
        }
    }
    void Set(const char* name, const QByteArray& value) {
        Keep(name);
        qputenv(name, value);
    }
    void Unset(const char* name) {
        Keep(name);
        qunsetenv(name);
    }

private:
    void Keep(const char* name) { kept_.emplace_back(name, qgetenv(name)); }
    std::vector<std::pair<const char*, QByteArray>> kept_;
};

// In the child: the user's data folder is the one the parent chose.
inline void UseParentsDataFolder() {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kChildDataHome)) << "run only through RunInChild";
    qputenv("XDG_DATA_HOME", qgetenv(kChildDataHome));
}

// In the child: tells the parent what the message boxes said. Standard
// output is a pipe, which no limit on file sizes touches.
inline void ReportMessages(const QStringList& messages) {
    for (const QString& text : messages) std::printf("MESSAGE %s\n", text.toUtf8().toPercentEncoding().constData());
    std::fflush(stdout);
}

// In the child: tells the parent what App::Run returned.
inline void ReportRunResult(int result) {
    std::printf("RUN ENDED %d\n", result);
    std::fflush(stdout);
}
