/*
 * Restores the calculator's state at start-up and saves it at quit, gathering each file step's
 * non-empty message in the order the steps run.
 */
#include "persistence/Session.h"

#include "engine/Calculator.h"
#include "engine/GlobalVariables.h"
#include "engine/SettingsVars.h"
#include "input/core/Dispatcher.h"
#include "persistence/FileActions.h"

namespace File_Actions {

QStringList RestoreAtStartUp() {
    QStringList messages;
    FindSupportFolder();
    Settings_Vars::InitSettings();
    Calculator::InitMemory();
    for (const LoadNote& note : {SettingsAutoLoad(), MemoryAutoLoad()})
        if (!note.message.isEmpty()) messages << note.message;
    // Taken after both loads, so a brightness read from the settings file decides the display
    // colour.
    Global_Variables::colorDsp = Dispatcher::BrightnessColour(Settings_Vars::iDspBrth);
    Global_Variables::colorBkgnd = Rgb{70, 70, 70};
    Global_Variables::colorFrm = Rgb{150, 150, 150};
    return messages;
}

QStringList SaveAtQuit() {
    QStringList messages;
    for (const QString& message : {SettingsAutoSave(), MemoryAutoSave()})
        if (!message.isEmpty()) messages << message;
    return messages;
}

}  // namespace File_Actions
