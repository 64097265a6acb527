#pragma once
// Reading and writing one file of the support folder the way both autosave
// files need it: read whole, staged, applied only when every value passed,
// kept aside otherwise; written atomically with a message naming the file.

#include <QJsonObject>
#include <QString>
#include <functional>

#include "persistence/FileActions.h"

namespace File_Actions {

// The message shown when a file could not be saved at quit: `title` is the
// program's own "Error Saving '...'" text; the path and the reason follow.
QString SaveFailure(const QString& title, const QString& path, const QString& reason);

// Writes `bytes` to the named file of the support folder; empty on success,
// otherwise SaveFailure's text.
QString SaveToSupportFile(const QString& name, const QByteArray& bytes, const QString& title);

// Reads the named file of the support folder. `apply` checks the whole
// object and applies it only when every value passes; otherwise it returns
// false with the reason, and the file is kept aside with a message ending in
// `consequence`.
using ApplyObject = std::function<bool(const QJsonObject& object, QString& reason)>;
LoadNote LoadSupportFile(const QString& name, const QString& consequence, const ApplyObject& apply);

}  // namespace File_Actions
