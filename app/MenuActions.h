#pragma once
// What the menu items do. Each is bound to its item by the item's name and
// runs only while the item's rule allows it (MainMenuBar::Allowed).

class MainMenuBar;

namespace MenuActions {

void Bind(MainMenuBar& bar);

// The View menu: the three fixed sizes and Maximum Size re-centre the window
// on the main screen; the steps and the pane toggles leave its top-left
// corner where it is.
void ViewSmall();
void ViewMedium();
void ViewLarge();
void ViewFull();
void ViewPlus5();
void ViewMinus5();
void ViewTape();
void ViewMem();

// The Edit menu: Copy puts X on the clipboard and lets an entry go on; Paste
// is the display menu's paste; Undo is g UNDO's; Reset clears the calculator,
// not the settings.
void EditCopy();
void EditPaste();
void EditUndo();
void EditReset();

// The File menu.
void FileAbout();
void FileLoad();
void FileSave();
void FileSettings();
void FileQuit();

}  // namespace MenuActions
