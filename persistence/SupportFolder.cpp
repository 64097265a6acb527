#include <QDir>
#include <QStandardPaths>

#include "engine/GlobalVariables.h"
#include "persistence/FileActions.h"

namespace File_Actions {

QString FindSupportFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    Global_Variables::AppFolder.clear();
    if (data.isEmpty()) return {};
    // A fresh account may not have its data folder yet; without it nothing
    // could ever be saved, so it is made along with ours.
    const QString folder =
        QDir(data).filePath(QStringLiteral("ZavikSoftware/") + QString::fromStdString(Global_Variables::appName));
    QDir().mkpath(folder);
    Global_Variables::AppFolder = folder.toStdString();
    return folder;
}

QString SupportFile(const QString& name) {
    if (Global_Variables::AppFolder.empty()) return {};
    return QDir(QString::fromStdString(Global_Variables::AppFolder)).filePath(name);
}

}  // namespace File_Actions
