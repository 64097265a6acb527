#pragma once
// "Calculator Settings": sixteen pop-ups, each bound to one setting with
// immediate effect (stored, then spoken, sounded or redrawn as the setting
// calls for), the keyboard-equivalents editor, and the Defaults and Close
// buttons. One window at most; it blocks the rest of the application while
// shown but is shown without waiting, since g ON opens it from inside a key
// press. Closing it discards it; every choice is already in force.

#include <QDialog>
#include <QPointer>
#include <array>

#include "settings/SettingsDesign.h"

class CalcContainer;
class KeyEquivContainer;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    // The open window, or a new one built and filled from the settings
    // (which runs the handlers of every pop-up whose row that changes).
    // `face` is the calculator face the window redraws.
    static SettingsWindow* Ask(CalcContainer& face);
    // What the settings command and g ON do: ask, then show the window in
    // front, centred on the main screen when it is new. Returns at once.
    static SettingsWindow* Show(CalcContainer& face);
    // The open window, or nullptr.
    static SettingsWindow* Current();

    using PopUp = SettingsDesign::PopUp;

    QGroupBox* gKeyboard = nullptr;
    KeyEquivContainer* kbdEquiv = nullptr;
    QGroupBox* gNumbers = nullptr;
    QGroupBox* gSounds = nullptr;
    QGroupBox* gBehavior = nullptr;
    QGroupBox* gInterface = nullptr;
    QPushButton* buOk = nullptr;
    QPushButton* buDefault = nullptr;

    QComboBox* popUp(PopUp id) const { return popUps_[static_cast<size_t>(id)]; }
    QLabel* label(PopUp id) const { return labels_[static_cast<size_t>(id)]; }

    // Selects each pop-up's row from its setting, then reloads the editor.
    void UpdItems();

    void ppNumFormat_Change();
    void ppNdecs_Change();
    void ppDecSep_Change();
    void ppNdigits_Change();
    void ppDates_Change();
    void ppClkSound_Change();
    void ppClkVol_Change();
    void ppEffSound_Change();
    void ppEffVol_Change();
    void ppSpoken_Change();
    void ppClx_Change();
    void ppInsPrgm_Change();
    void ppExecPrgm_Change();
    void ppOnKey_Change();
    void buOk_Action();
    void buDefault_Action();
    void ppDspBrght_Change();
    void ppHighLight_Change();

private:
    explicit SettingsWindow(CalcContainer& face);
    void Layout();
    void CreateControls();
    void Event_Open();

    QGroupBox* MakeGroup(SettingsDesign::Group id);
    void MakePopUp(PopUp id);
    void MakeLabel(PopUp id);
    QPushButton* MakeButton(const SettingsDesign::ButtonDesign& design);
    void SetTabOrder();
    int Row(PopUp id) const;
    void Select(PopUp id, int row);

    void XRedisplay();
    void RedrawPanes();

    CalcContainer& face_;
    std::array<QComboBox*, static_cast<size_t>(PopUp::Count)> popUps_{};
    std::array<QLabel*, static_cast<size_t>(PopUp::Count)> labels_{};
    std::array<QGroupBox*, 5> groups_{};

    static QPointer<SettingsWindow> open_;
};
