#pragma once
// The help page that f ON opens: a page made at build time from the key
// tables and embedded in the program, put in the cache folder with this run's
// folders filled in, and opened with whatever the desktop opens web pages
// with. When nothing can open it, the user is told where it is.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace HelpPage {

// "Help.html" in the cache folder; empty when the system names none.
QString DefaultPath();

// The embedded page with the data folder and the page's own path filled in.
QByteArray Text(const QString& dataFolder, const QString& pagePath);

struct Outcome {
    bool opened = false;
    QString path;     // where the page is (or was to be written)
    QString problem;  // why it could not be written; empty when it was
};

using Opener = std::function<bool(const QUrl&)>;

// Writes the page to `path` when it is missing or differs, sets
// Global_Variables::appWebPage to its address and opens that with `opener`.
Outcome Open(const QString& path, const Opener& opener);

// What the user reads when the page did not open.
QString Message(const Outcome& outcome);

}  // namespace HelpPage
