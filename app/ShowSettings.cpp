/*
 * Hands the single calculator face to the settings window to show.
 */
#include "app/ShowSettings.h"

#include "face/CalcContainer.h"
#include "settings/SettingsWindow.h"

void ShowSettingsWindow() { SettingsWindow::Show(*CalcContainer::getInstance()); }
