#pragma once
// The paper-tape pane beside the face: the "Keystroke" and "Display" headings,
// the list of tape rows on the display colour, and the Print, Trace, Copy and
// Clear buttons below it. One pane exists per process (getInstance). It opens
// once, when the main window embeds it, reading "PaperData.txt", and closes
// at quit, writing the file back. Rows arrive through PrintKey whether the
// pane is shown or hidden.

#include <QString>
#include <QWidget>

#include "tape/TapeRow.h"

class QLabel;
class TapeList;
class buToolMaster;

class TapeContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignW = 250, kDesignH = 500;

    // Made hidden, at the design size; tests make their own.
    explicit TapeContainer(QWidget* parent = nullptr);
    ~TapeContainer() override;

    // The one pane of the running application, made on the first call.
    static TapeContainer* getInstance();

    // Controls, in the order they are made (a later one lies in front).
    QWidget* bckRect = nullptr;
    TapeList* lbList = nullptr;
    buToolMaster* buClear = nullptr;
    buToolMaster* buCopy = nullptr;
    buToolMaster* buPrintDsp = nullptr;
    buToolMaster* buTrace = nullptr;
    QLabel* lblKeystroke = nullptr;
    QLabel* lblDisplay = nullptr;

    // Appends one row at the end and brings it into view, with the tape's
    // typewriter sound first. Printing operations test bPrint before they
    // call; this does not. A TAB, CR or LF in a text becomes a blank, so a
    // row never splits in the file or in Copy.
    void PrintKey(const QString& keys, const QString& display);

    // The open step, run by the main window right after embedding the pane
    // (later calls do nothing): buttons' frame colour, the tape file read
    // into the list, printing and the Trace button set from trace mode. A
    // file that could not be used leaves a message: OpenMessage.
    void Event_Open();
    bool IsOpen() const { return opened_; }
    QString OpenMessage() const { return openMessage_; }

    // The close step at quit: the tape file written, then printing off.
    // Returns the message to show when the file could not be written (and
    // then leaves printing as it was) or was written without the oldest rows
    // of a tape too long for it; empty when the whole tape was saved.
    QString Event_Close();
    // Writes the tape file only (the desktop session is ending and may or may
    // not quit): the same message as Event_Close.
    QString SaveTape() const;

    // Paints the cells again in the colours now in force (after the display
    // colour changed).
    void Refresh();

    // The tape's rows, oldest first.
    const Tape::Rows& Rows() const;

    // The tool commands, as the buttons run them (press sound, pressed look,
    // command); each returns true to get the button's release.
    bool buPrintDsp_MouseDown(buToolMaster& button);
    bool buTrace_MouseDown(buToolMaster& button);
    bool buCopy_MouseDown(buToolMaster& button);
    bool buClear_MouseDown(buToolMaster& button);

    // The text Copy puts on the clipboard: keystroke TAB display per row,
    // rows joined by CR, none after the last.
    static QString CopyText(const Tape::Rows& rows);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Place();
    buToolMaster* MakeButton(const QString& name, const QString& title, const QString& speak,
                             const QString& selectedPicture, bool (TapeContainer::*command)(buToolMaster&));
    static void PressLook(buToolMaster& button, int64_t sound);

    bool opened_ = false;
    QString openMessage_;
};
