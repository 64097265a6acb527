// What each pop-up of the settings window does when its row changes, whether
// the user chose it or the window set it from the store, and how the window
// reads the store into its pop-ups.

#include <QComboBox>
#include <algorithm>
#include <string>

#include "app/MainWindow.h"
#include "engine/Calculator.h"
#include "engine/GlobalMethods.h"
#include "engine/GlobalVariables.h"
#include "engine/Port.h"
#include "engine/SettingsVars.h"
#include "face/CalcContainer.h"
#include "input/core/Dispatcher.h"
#include "input/qt/KeyEquivContainer.h"
#include "memview/MemoryContainer.h"
#include "settings/SettingsWindow.h"
#include "tape/TapeContainer.h"

namespace S = Settings_Vars;
namespace G = Global_Variables;

namespace {

void Say(const std::string& phrase) {
    if (S::bSpeak) enginePort().Speak(phrase);
}

// The row of a text among the pop-up's options (case aside), or nothing.
int RowOfText(const QComboBox* pp, const std::string& text) {
    for (int row = 0; row < pp->count(); ++row)
        if (S::SameText(text, pp->itemText(row).toStdString())) return row;
    return -1;
}

}  // namespace

int SettingsWindow::Row(PopUp id) const { return popUp(id)->currentIndex(); }

void SettingsWindow::Select(PopUp id, int row) {
    // A value with no row (a hand-edited memory file can hold anything) shows
    // the nearest one, never "no row", which the handler would store as a
    // value of its own.
    QComboBox* pp = popUp(id);
    pp->setCurrentIndex(std::clamp(row, 0, pp->count() - 1));
}

void SettingsWindow::UpdItems() {
    using P = PopUp;
    Select(P::ClkSound, S::bClickSnd ? 0 : 1);
    Select(P::ClkVol, static_cast<int>(std::clamp<int64_t>(S::iClickVol / 10, 0, 10)));
    Select(P::EffSound, S::bEffSnd ? 0 : 1);
    Select(P::EffVol, static_cast<int>(std::clamp<int64_t>(S::iEffVol / 10, 0, 10)));
    Select(P::Spoken, S::bSpeak ? 0 : 1);

    int format = RowOfText(popUp(P::NumFormat), S::fixMode);
    if (format < 0) {
        S::fixMode = "FIX";
        format = 0;
    }
    Select(P::NumFormat, format);

    Select(P::Ndecs, static_cast<int>(std::clamp<int64_t>(S::nDecs, 0, 9)));
    Select(P::DecSep, S::decSep == "." ? 0 : 1);
    Select(P::Ndigits, static_cast<int>(std::clamp<int64_t>(S::nDigits - 10, 0, 6)));

    int dates = RowOfText(popUp(P::Dates), S::fDate);
    if (dates < 0) {
        S::fDate = "M.DY";
        dates = 0;
    }
    Select(P::Dates, dates);

    // Brightness 0 (the face's f - key goes that low) has no row and shows none.
    popUp(P::DspBrght)->setCurrentIndex(static_cast<int>(std::clamp<int64_t>(S::iDspBrth - 1, -1, 8)));
    Select(P::HighLight, S::bHilight ? 0 : 1);
    Select(P::InsPrgm, S::bPrgIns ? 0 : 1);
    Select(P::ExecPrgm, S::bFast ? 1 : 0);
    Select(P::Clx, S::bDelDigit ? 0 : 1);
    Select(P::OnKey, S::bOnKeyQuit ? 1 : 0);

    kbdEquiv->BuildCurrentEquiv();
}

void SettingsWindow::XRedisplay() {
    // In program mode the display keeps the program line it shows; the new
    // setting shows on X once the user leaves program mode. Working the line
    // out again would also print it on the tape, as if it had been keyed.
    if (!Calculator::bPrgMode) Calculator::DisplayX();
    face_.DspNumber(QString::fromStdString(Calculator::dspLine));
    face_.RefreshMemory();
}

void SettingsWindow::RedrawPanes() {
    if (G::bWinMem)
        if (auto* memory = qobject_cast<MemoryContainer*>(MainWindow::objMem.data())) memory->Repaint();
    if (G::bWinTape)
        if (auto* tape = qobject_cast<TapeContainer*>(MainWindow::objTape.data())) tape->Refresh();
}

void SettingsWindow::ppNumFormat_Change() {
    S::fixMode = popUp(PopUp::NumFormat)->currentText().toStdString();
    Say("Display format set to " + S::fixMode);
    XRedisplay();
}

void SettingsWindow::ppNdecs_Change() {
    S::nDecs = Row(PopUp::Ndecs);
    Say("Number of decimals set to " + std::to_string(S::nDecs));
    XRedisplay();
}

void SettingsWindow::ppDecSep_Change() {
    S::decSep = Row(PopUp::DecSep) == 0 ? "." : ",";
    S::thSep = S::decSep == "." ? "," : ".";
    XRedisplay();
}

void SettingsWindow::ppNdigits_Change() {
    S::nDigits = Row(PopUp::Ndigits) + 10;
    Say("Number of digits set to " + std::to_string(S::nDigits));
    // The frame widens (or narrows) first, then X fills it.
    face_.RedrawBackFrame();
    XRedisplay();
}

void SettingsWindow::ppDates_Change() {
    S::fDate = popUp(PopUp::Dates)->currentText().toStdString();
    Say("Dates format set to " + S::fDate);
    face_.UpdateDisplay();
}

void SettingsWindow::ppClkSound_Change() {
    S::bClickSnd = Row(PopUp::ClkSound) == 0;
    Global_Methods::PlaySound(1);
}

void SettingsWindow::ppClkVol_Change() {
    S::iClickVol = Row(PopUp::ClkVol) * 10;
    Global_Methods::PlaySound(1);
}

void SettingsWindow::ppEffSound_Change() {
    S::bEffSnd = Row(PopUp::EffSound) == 0;
    Global_Methods::PlaySound(4);
}

void SettingsWindow::ppEffVol_Change() {
    S::iEffVol = Row(PopUp::EffVol) * 10;
    Global_Methods::PlaySound(4);
}

void SettingsWindow::ppSpoken_Change() {
    S::bSpeak = Row(PopUp::Spoken) == 0;
    // Only switching it on is said: switched off, there is no one to say it.
    if (S::bSpeak) enginePort().Speak("Spoken Feedback Enabled");
}

void SettingsWindow::ppDspBrght_Change() {
    S::iDspBrth = Row(PopUp::DspBrght) + 1;
    G::colorDsp = Dispatcher::BrightnessColour(S::iDspBrth);
    face_.RedrawBackFrame();
    face_.Display->update();
    RedrawPanes();
}

void SettingsWindow::ppHighLight_Change() { S::bHilight = Row(PopUp::HighLight) == 0; }

void SettingsWindow::ppInsPrgm_Change() {
    S::bPrgIns = Row(PopUp::InsPrgm) == 0;
    Say("Program Insert line mode");
}

void SettingsWindow::ppExecPrgm_Change() {
    S::bFast = Row(PopUp::ExecPrgm) == 1;
    Say(S::bFast ? "Program execution speed set to fast" : "Program execution speed set to normal");
}

void SettingsWindow::ppClx_Change() {
    S::bDelDigit = Row(PopUp::Clx) == 0;
    face_.UpdateDisplay();
    face_.RedrawKeyboard();
}

void SettingsWindow::ppOnKey_Change() { S::bOnKeyQuit = Row(PopUp::OnKey) == 1; }

void SettingsWindow::buOk_Action() { close(); }

void SettingsWindow::buDefault_Action() {
    S::InitSettings();
    UpdItems();
    // The defaults gave every key a new character: the keys' tips say so.
    kbdEquiv->UpdHelpTags();
    // The pane flags are cleared now; the main window hides the panes to match.
    if (auto* main = qobject_cast<MainWindow*>(face_.window())) main->UpdateLayout();
}
