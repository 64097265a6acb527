#pragma once
// The memory pane below the face: program memory, the stack, the financial
// registers and the storage registers in four lists on three dark columns.
// One pane exists per process (getInstance). It opens when the main window
// embeds it, is refreshed after every key while shown (UpdValues), lays its
// columns out for the width it is given (UpdLayout), and a click on a row
// opens that row's command menu.

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GlobalVariables.h"
#include "memview/MemList.h"
#include "memview/MemRectangle.h"
#include "memview/RowMenu.h"

class MemoryContainer : public QWidget {
    Q_OBJECT
public:
    explicit MemoryContainer(QWidget* parent = nullptr);

    // The one pane of the process, made on the first call.
    static MemoryContainer* getInstance();

    // Controls, in the order they are made (a later one lies in front).
    MemRectangle* bckReg = nullptr;
    MemRectangle* bckStkFin = nullptr;
    MemRectangle* bckPrg = nullptr;
    MemList* lbReg = nullptr;
    QLabel* stxStoRegs = nullptr;
    MemList* lbPrg = nullptr;
    QLabel* stxPrgMem = nullptr;
    QLabel* stxStack = nullptr;
    MemList* lbFin = nullptr;
    MemList* lbStk = nullptr;
    QLabel* stxFinancial = nullptr;

    // Colours the columns, makes the program and register rows and fills
    // every list. The main window runs it once, as it embeds the pane.
    void Event_Open();
    bool IsOpen() const { return opened_; }

    // Brings every cell up to the calculator state. Only texts that changed
    // are repainted; before the pane has opened it does nothing (the open
    // fills the lists).
    void UpdValues();
    // Places the eleven controls for the pane's width.
    void UpdLayout();
    // Paints every list again with the current colours and highlight,
    // texts unchanged (after the display colour changed).
    void Repaint();

    // The row commands. Each returns true: the click is taken.
    bool lbReg_CellClick(int64_t row, int64_t column, int64_t x, int64_t y);
    bool lbPrg_CellClick(int64_t row, int64_t column, int64_t x, int64_t y);
    bool lbStk_CellClick(int64_t row, int64_t column, int64_t x, int64_t y);
    bool lbFin_CellClick(int64_t row, int64_t column, int64_t x, int64_t y);

    // What asks the user for a row command (the pop-up menu unless set).
    void SetChooser(RowMenu::Chooser chooser) { chooser_ = std::move(chooser); }
    // The timers of a running program, held still while a row menu is open.
    void SetRunTimers(std::vector<QPointer<QTimer>> timers) { runTimers_ = std::move(timers); }

private:
    void Layout();
    void CreateControls();
    QLabel* Caption(const QString& text);
    MemList* List(const std::vector<int>& widths, const QFont& font);
    void lbStk_Open();
    void lbFin_Open();
    void lbReg_Open();
    void lbPrg_Open();

    // Refresh, cell by cell, skipping what is as it was.
    void Value(MemList* list, int row, size_t slot, double x, const char* suffix = "");
    void ProgramLine(int64_t line);

    // The row-command mechanism of a value list: selection, menu, command,
    // closing step. `command` carries out the list's own keys and tells
    // whether the closing step follows.
    enum class Section { Stack, Financial, Registers, Program };
    bool ValueListClick(MemList* list, int64_t row, const QStringList& entries, Section section, double* value,
                        const std::function<bool(const QString& key)>& command);
    bool SharedCommand(const QString& key, Section section, double* value, bool& closing);
    QString Choose(const QStringList& entries);
    void FocusKeyField();
    static void Closing();

    bool opened_ = false;
    RowMenu::Chooser chooser_;
    std::vector<QPointer<QTimer>> runTimers_;
    QPointer<QObject> openDialog_;  // a dialog a command left open, for the hold

    // What the texts were made from.
    struct Format {
        std::string fixMode;
        int64_t nDecs = -1;
        std::string decSep, thSep;
        int64_t nDigits = -1;
        bool operator==(const Format&) const = default;
    };
    Format format_;
    std::vector<uint64_t> values_;  // bit images: stack, financial, registers
    std::vector<char> valueKnown_;
    std::vector<int64_t> counts_;
    std::vector<char> countKnown_;
    std::vector<std::string> codes_;  // program lines
    std::vector<char> codeKnown_;
    bool algLabels_ = false;          // the key labels were made in ALG mode
    Rgb paintedColour_{-1, -1, -1};
};
