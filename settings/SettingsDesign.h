#pragma once
// The settings window as data: its group boxes, pop-ups with their labels,
// option lists, first selections and tips, and its two buttons. Every
// rectangle is in window coordinates, also for what stands inside a group
// box; the window turns them into the box's own coordinates as it places them.

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace SettingsDesign {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 690;

enum class Group { Numbers, Sounds, Interface, Behavior, Keyboard };

struct GroupBox {
    Group id;
    const char* name;
    const char* caption;
    QRect rect;
};

// In the order they are made; each is made before what it holds.
const std::vector<GroupBox>& Groups();
const GroupBox& GroupOf(Group id);

enum class PopUp {
    NumFormat, Ndecs, DecSep, Ndigits, Dates,
    ClkSound, ClkVol, EffSound, EffVol, Spoken,
    DspBrght, HighLight, InsPrgm, ExecPrgm, Clx, OnKey,
    Count
};

struct PopUpDesign {
    PopUp id;
    const char* name;
    QRect rect;
    const char* labelName;
    const char* labelText;
    QRect labelRect;
    Group group;
    QStringList options;
    int initial;
    const char* tip;
};

// In the order of the enumeration.
const std::vector<PopUpDesign>& PopUps();
const PopUpDesign& Design(PopUp id);

// The only label with a tip.
inline constexpr const char* kClkSoundLabelTip = "Key click feedback sound ON or OFF";

struct ButtonDesign {
    const char* name;
    const char* caption;
    QRect rect;
    const char* tip;
};
inline const ButtonDesign kDefaults{"buDefault", "Defaults", QRect(90, 650, 80, 20), "Set default factory settings"};
inline const ButtonDesign kClose{"buOk", "Close", QRect(470, 650, 80, 20), "Close the settings window"};

// Where the keyboard-equivalents editor stands, on its grey ground.
inline constexpr QRect kEditorRect(20, 340, 600, 280);

}  // namespace SettingsDesign
