#pragma once
// The message shown when a file could not be saved at quit.

#include <QString>

namespace File_Actions {

// `title` is the program's own "Error Saving '...'" text; the path and the
// system's reason follow it.
QString SaveFailure(const QString& title, const QString& path, const QString& reason);

// Writes `bytes` to the named file of the support folder; empty on success,
// otherwise SaveFailure's text.
QString SaveToSupportFile(const QString& name, const QByteArray& bytes, const QString& title);

}  // namespace File_Actions
