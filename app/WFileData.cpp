/*
 * Builds the section dialog once and keeps it in open_, which empties itself when the dialog
 * closes and deletes itself. Ask therefore either brings the open dialog forward or makes a new
 * one, and then sets its boxes. Ok reads the five boxes into a Sections value, refuses an empty
 * choice with a message, and hands the text of the chosen sections to FileSave. Cancel and Escape
 * only reject. The boxes, rules and buttons sit at fixed pixel places in a 200 by 270 window.
 */
#include "app/WFileData.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "app/MemoryFileActions.h"
#include "engine/GlobalVariables.h"

QPointer<WFileData> WFileData::open_;

namespace {

// Sizes are in screen points, as the dialog was drawn.
QFont PointFont(int size) {
    QFont font;
    font.setPixelSize(size);
    return font;
}

void Rule(QWidget* parent, int y) {
    auto* line = new QFrame(parent);
    // A one-pixel line across the whole 200-pixel width, filled black through its palette,
    // separates the groups of boxes.
    line->setGeometry(0, y, 200, 1);
    line->setAutoFillBackground(true);
    QPalette black = line->palette();
    black.setColor(QPalette::Window, Qt::black);
    line->setPalette(black);
}

QCheckBox* Box(QWidget* parent, const char* name, const QString& text, int y) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(30, y, 150, 20);
    box->setFont(PointFont(14));
    // Each box starts ticked, but Ask sets all five again through SetChosen right after showing
    // the dialog.
    box->setChecked(true);
    return box;
}

}  // namespace

// Over the window it was asked from, where the desktop places a dialog.
WFileData::WFileData() : QDialog(QApplication::activeWindow()) {
    setObjectName(QStringLiteral("WFileData"));
    // Closing deletes the dialog and so clears open_ for the next Ask.
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog without a title bar: the heading is its label.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(200, 270);

    auto* title = new QLabel(QStringLiteral("Select the data to Save"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setGeometry(0, 0, 200, 30);
    title->setFont(PointFont(16));
    title->setAlignment(Qt::AlignCenter);
    Rule(this, 30);
    cbStk = Box(this, "cbStk", QStringLiteral("Stack Registers"), 40);
    cbFin = Box(this, "cbFin", QStringLiteral("Financial Registers"), 70);
    cbRegs = Box(this, "cbRegs", QStringLiteral("Storage Registers"), 100);
    Rule(this, 130);
    cbPrgm = Box(this, "cbPrgm", QStringLiteral("Program Memory"), 140);
    Rule(this, 170);
    cbPref = Box(this, "cbPref", QStringLiteral("Settings Data"), 180);
    Rule(this, 210);

    buCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    buCancel->setGeometry(10, 230, 80, 20);
    buCancel->setAutoDefault(false);
    buOk = new QPushButton(QStringLiteral("Ok"), this);
    buOk->setObjectName(QStringLiteral("buOk"));
    buOk->setGeometry(110, 230, 80, 20);
    // Ok is the default button, so Enter presses it; Cancel does not become the default even while
    // it has the focus.
    buOk->setDefault(true);
    connect(buOk, &QPushButton::clicked, this, &WFileData::buOk_Action);
    connect(buCancel, &QPushButton::clicked, this, &WFileData::buCancel_Action);

    // Tab goes through the boxes in this order, then to the buttons.
    const QWidget* order[] = {cbRegs, cbPrgm, cbStk, cbFin, cbPref, buOk, buCancel};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    cbRegs->setFocus();
}

WFileData* WFileData::Ask(const File_Actions::Sections& boxes) {
    if (!open_) open_ = new WFileData();
    open_->show();
    open_->raise();
    open_->activateWindow();
    // Set after show, so a dialog that was already open also takes the new choice.
    open_->SetChosen(boxes);
    return open_;
}

WFileData* WFileData::Current() { return open_; }

File_Actions::Sections WFileData::Chosen() const {
    // Each box fills its own section field, the same pairing that SetChosen uses in the other
    // direction.
    return {cbStk->isChecked(), cbFin->isChecked(), cbRegs->isChecked(), cbPrgm->isChecked(), cbPref->isChecked()};
}

void WFileData::SetChosen(const File_Actions::Sections& boxes) {
    cbStk->setChecked(boxes.stk);
    cbFin->setChecked(boxes.fin);
    cbRegs->setChecked(boxes.regs);
    cbPrgm->setChecked(boxes.prgm);
    cbPref->setChecked(boxes.pref);
}

// FileSave returns true both when the file was written and when its save dialog was cancelled, so
// either case closes this dialog. On a write failure this dialog stays open for another try.
void WFileData::buOk_Action() {
    const File_Actions::Sections chosen = Chosen();
    // With no box ticked, no save dialog opens and this dialog stays up after the message.
    if (!chosen.Any()) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(Global_Variables::appName),
                        QStringLiteral("At least One data type should be selected"), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    // The file holds the values as they are now, when Ok is pressed.
    if (File_Actions::FileSave(Ftypes::MemType(), File_Actions::kMemoryFileName,
                               File_Actions::MemoryFileText(chosen)))
        accept();
}

// Escape comes here too, through the dialog's own reject().
void WFileData::buCancel_Action() { reject(); }
