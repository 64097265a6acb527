/*
 * Makes and opens the help page. The page embedded as a Qt resource has its two placeholders
 * filled with this run's data folder and its own path. It is then written to the cache folder
 * through SafeFile's size-limited put-in-place. Only once it is written is its file URL recorded
 * and handed to the opener.
 */
#include "app/HelpPage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "engine/GlobalVariables.h"
#include "persistence/SafeFile.h"

namespace HelpPage {

namespace {

// The page is some 20 KB; a file much larger in its place is not ours.
constexpr qint64 kMaxBytes = 1024 * 1024;

QByteArray Embedded() {
    QFile page(QStringLiteral(":/help/Help.html"));
    // An unreadable resource gives an empty page rather than a failure.
    return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
}

QString PutInPlace(const QString& path, const QByteArray& text) {
    if (path.isEmpty()) return QStringLiteral("this system names no cache folder");
    return SafeFile::PutInPlace(path, text, kMaxBytes);
}

}  // namespace

QString DefaultPath() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("Help.html"));
}

QByteArray Text(const QString& dataFolder, const QString& pagePath) {
    QByteArray page = Embedded();
    // Paths are HTML-escaped before they go into the page, so a folder name holding & or < cannot
    // break the markup.
    page.replace("@DATA_FOLDER@", QDir::toNativeSeparators(dataFolder).toHtmlEscaped().toUtf8());
    page.replace("@HELP_FILE@", QDir::toNativeSeparators(pagePath).toHtmlEscaped().toUtf8());
    return page;
}

Outcome Open(const QString& path, const Opener& opener) {
    Outcome outcome;
    outcome.path = path;
    outcome.problem = PutInPlace(path, Text(QString::fromStdString(Global_Variables::AppFolder), path));
    // On a write failure, appWebPage keeps its earlier value and the opener is never called.
    if (!outcome.problem.isEmpty()) return outcome;
    const QUrl address = QUrl::fromLocalFile(path);
    Global_Variables::appWebPage = address.toString().toStdString();
    outcome.opened = opener(address);
    return outcome;
}

QString Message(const Outcome& outcome) {
    const QString where = QDir::toNativeSeparators(outcome.path);
    if (!outcome.problem.isEmpty())
        return QStringLiteral("The help page could not be written to\n%1\n\n(%2).").arg(where, outcome.problem);
    return QStringLiteral("No program on this system opened the help page. It is at\n%1\n\nOpen it in any web browser.")
        .arg(where);
}

}  // namespace HelpPage
