#pragma once
// The main window: the menu bar, the calculator face below it, the paper tape
// at the face's right and the memory pane below the face, sized from the
// window scale, and the hidden key field that holds the keyboard focus.
// Dragging the window's edge changes the scale and keeps the face's
// proportions. Closing the window quits.

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <functional>

class CalcContainer;
class KeyInputField;
class MainMenuBar;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    ~MainWindow() override;
    // The one main window; the first call makes it and runs its open step.
    static MainWindow* instance();

    KeyInputField* efKeyInput = nullptr;
    // The panes beside the face; later parts of the program hand them in
    // before the window is made. Empty places stay empty.
    static QPointer<QWidget> objTape;
    static QPointer<QWidget> objMem;
    // Makes the memory pane when it is first shown, if it was not handed in:
    // a hidden pane costs the start-up its time and shows nothing.
    static std::function<QWidget*()> makeMem;

    // Clamps the scale, sizes the window for the face alone, centres it on
    // the screen's free area, embeds the panes and lays them out.
    void Open();
    // Sizes the window and places the panes from the scale and pane flags.
    void UpdateLayout();

    MainMenuBar* MenuBar() const { return menuBar_; }
    // The menu bar's height, which stays the same while its menus are hidden.
    int MenuBarHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Embeds the memory pane and runs its open step.
    void OpenMemory();
    MainWindow();
    void Embed(QWidget* pane);
    void KeepFocus(QWidget* now);

    CalcContainer* face_ = nullptr;
    MainMenuBar* menuBar_ = nullptr;
    QSize ownSize_;         // the size the last layout gave the window
    bool laying_ = false;   // inside UpdateLayout
};
