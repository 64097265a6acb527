#pragma once
// The one way to the settings window: File > Settings... and g ON both come
// here. It shows the window and returns at once, without waiting for the
// window to close: g ON calls it from inside a key press.

void ShowSettingsWindow();
