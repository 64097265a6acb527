// Entry point of the Qt tests: one QApplication on the offscreen platform,
// with the user's data and config folders pointed into a temporary folder so
// that no test ever reads or writes a real user's files (the help page is
// written to the cache folder).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/RunScope.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The tests' windows and kept pictures go before the application does,
    // as a run's do.
    App::RunScope scope;
    return RUN_ALL_TESTS();
}
