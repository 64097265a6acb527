/*
 * Asks the user in a warning box whether to take over a support-folder lock made by a calculator
 * on another host. The text is filled from the lock holder's host, process, time and path, and
 * only the Take Over button answers yes.
 */
#include "app/FolderInUse.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

#include "app/QuitOnSignal.h"
#include "engine/GlobalVariables.h"

namespace App {

bool AskToTakeOver(const File_Actions::LockHolder& holder) {
    // A quit signal that has already arrived answers Quit without showing the box, so the run ends
    // as asked.
    if (QuitOnSignal::Asked()) return false;
    const QString name = QString::fromStdString(Global_Variables::appName);
    const QString text =
        QStringLiteral(
            "%1 may be open on another computer.\n\n"
            "The folder that keeps its settings and memory was locked by the calculator on host \"%2\" (process "
            "%3) at %4. This computer cannot tell whether that calculator still runs: it may still be open there if "
            "this folder is shared between computers.\n\n"
            "The lock: %5\n\n"
            "Quit changes nothing. Take Over removes that lock and starts the calculator here. If the other "
            "calculator is still open, the one that quits last overwrites the settings, memory and tape that the "
            "other saved.")
            .arg(name, holder.host, QString::number(holder.pid),
                 holder.made.toString(QStringLiteral("yyyy-MM-dd HH:mm")), QDir::toNativeSeparators(holder.path));
    QMessageBox box(QMessageBox::Warning, name, text);
    QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    QPushButton* takeOver = box.addButton(QStringLiteral("Take Over"), QMessageBox::AcceptRole);
    box.setDefaultButton(quit);
    box.setEscapeButton(quit);
    box.exec();
    // The answer comes from comparing the clicked button with Take Over, not from exec()'s result,
    // which does not tell two added buttons apart.
    return box.clickedButton() == takeOver;
}

}  // namespace App
