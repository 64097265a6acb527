/*
 * Holds the settings window's layout as fixed tables: five group boxes and sixteen pop-ups, each
 * with its label, option rows, first row and tip. Groups() and PopUps() each build a
 * function-local static vector on their first call and return that same vector after. GroupOf
 * finds a box by its Group, and Design finds a pop-up by its PopUp. The window reads these tables
 * when it makes its controls, so their order is the order of creation.
 */
#include "settings/SettingsDesign.h"

namespace SettingsDesign {

namespace {

// One row per whole number, from and to included: Numbers(10, 16) gives seven rows, "10" to "16",
// so row 0 stands for 10, and the Ndigits handler adds 10 back to the row.
QStringList Numbers(int from, int to) {
    QStringList rows;
    for (int i = from; i <= to; ++i) rows << QString::number(i);
    return rows;
}

// Row 0 is ON, which the handlers read as true and UpdItems selects for a true setting.
const QStringList kOnOff{QStringLiteral("ON"), QStringLiteral("OFF")};

}  // namespace

const std::vector<GroupBox>& Groups() {
    // The Keyboard box comes first because the window makes it, and the editor inside it, before
    // the other groups.
    static const std::vector<GroupBox> groups{
        {Group::Keyboard, "gKeyboard", "Keyboard Shortcuts", QRect(10, 310, 620, 330)},
        {Group::Numbers, "gNumbers", "Numbers", QRect(20, 5, 290, 155)},
        {Group::Sounds, "gSounds", "Sounds", QRect(330, 5, 290, 155)},
        {Group::Behavior, "gBehavior", "Behavior", QRect(20, 225, 600, 80)},
        {Group::Interface, "gInterface", "Interface", QRect(20, 165, 600, 55)},
    };
    return groups;
}

// A linear search; an id not in the table gets the first box, the Keyboard one.
const GroupBox& GroupOf(Group id) {
    for (const GroupBox& g : Groups())
        if (g.id == id) return g;
    return Groups().front();
}

const std::vector<PopUpDesign>& PopUps() {
    using G = Group;
    using P = PopUp;
    // The entries must keep the enumeration's order, since Design indexes by it. Each initial is a
    // row into options: Ndecs 2 shows "2", ClkVol 10 shows "10", the last of eleven rows, and
    // DspBrght 8 shows "9".
    static const std::vector<PopUpDesign> popUps{
        {P::NumFormat, "ppNumFormat", QRect(190, 30, 80, 20), "lblNumFormat", "Number Format", QRect(30, 30, 150, 20),
         G::Numbers, {"FIX", "SCI", "ENG", "ALL"}, 0, "Select the display number format"},
        {P::Ndecs, "ppNdecs", QRect(190, 55, 80, 20), "lblNdecs", "Number of Decimals", QRect(30, 55, 150, 20),
         G::Numbers, Numbers(0, 9), 2, "Select the number of decimals to show"},
        {P::DecSep, "ppDecSep", QRect(190, 80, 80, 20), "lblDecSep", "Decimal Separator", QRect(30, 80, 150, 20),
         G::Numbers, {"Dot", "Comma"}, 0, "Select comma or period for decimal separation"},
        {P::Ndigits, "ppNdigits", QRect(190, 105, 80, 20), "lblNdigits", "Number of Digits", QRect(30, 105, 150, 20),
         G::Numbers, Numbers(10, 16), 0, "Select the number of digits to show in the display"},
        {P::Dates, "ppDates", QRect(190, 130, 80, 20), "lblDates", "Dates Format", QRect(30, 130, 110, 20), G::Numbers,
         {"M.DY", "D.MY", "Y.MD"}, 0, "Select the date format"},
        {P::ClkSound, "ppClkSound", QRect(500, 30, 80, 20), "lblClkSound", "Click Sound", QRect(340, 30, 150, 20),
         G::Sounds, kOnOff, 0, "Enable Key click feedback sound"},
        {P::ClkVol, "ppClkVol", QRect(500, 55, 80, 20), "lblClkVol", "Click Volume", QRect(340, 55, 150, 20), G::Sounds,
         Numbers(0, 10), 10, "Set the Key click volume"},
        {P::EffSound, "ppEffSound", QRect(500, 80, 80, 20), "lblEffSound", "Sound Effects", QRect(340, 80, 150, 20),
         G::Sounds, kOnOff, 0, "Enable other feedback sound"},
        {P::EffVol, "ppEffVol", QRect(500, 105, 80, 20), "lblEffVol", "Effects Volume", QRect(340, 105, 150, 20),
         G::Sounds, Numbers(0, 10), 10, "Set other sound effects volume"},
        {P::Spoken, "ppSpoken", QRect(500, 130, 80, 20), "lblSpoken", "Spoken Feedback", QRect(340, 130, 150, 20),
         G::Sounds, kOnOff, 0, "Enable key function spoken feedback"},
        {P::DspBrght, "ppDspBrght", QRect(190, 190, 80, 20), "lblDspBrght", "Display Brightness",
         QRect(30, 190, 150, 20), G::Interface, Numbers(1, 9), 8, "Set the display brightness"},
        {P::HighLight, "ppHighLight", QRect(500, 190, 80, 20), "lblHighLight", "Highlight 'f' and 'g'",
         QRect(340, 190, 150, 20), G::Interface, kOnOff, 0, "Enable \"f\" and \"g\" functions highlight"},
        {P::InsPrgm, "ppInsPrgm", QRect(160, 250, 110, 20), "lblInsPrgm", "Insert Program Line",
         QRect(30, 250, 130, 20), G::Behavior, {"Insert", "Replace"}, 0,
         "Behavior for entering new key codes In PRGM mode."},
        {P::ExecPrgm, "ppExecPrgm", QRect(160, 275, 110, 20), "lblPrgmExec", "Program Execution",
         QRect(30, 275, 130, 20), G::Behavior, {"Normal", "Fast"}, 0, "Select Program execution speed."},
        {P::Clx, "ppClx", QRect(440, 250, 140, 20), "lblClx", "CLX Key Function ", QRect(310, 250, 130, 20),
         G::Behavior, {"Delete Digit", "Clear Display"}, 0, "Select CLX key behavior"},
        {P::OnKey, "ppOnKey", QRect(440, 275, 140, 20), "lblOPT", "ON Key Function ", QRect(310, 275, 130, 20),
         G::Behavior, {"Calculator OFF", "Quit Application"}, 0, "Select ON key behavior"},
    };
    return popUps;
}

// The enumerator's value is taken as the vector position; PopUp::Count has no entry of its own.
const PopUpDesign& Design(PopUp id) { return PopUps()[static_cast<size_t>(id)]; }

}  // namespace SettingsDesign
