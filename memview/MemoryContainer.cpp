/*
 * Builds the single memory pane. The constructor places the controls at their 850-wide design
 * positions and puts placeholder text into the stack and financial lists. Event_Open, which runs
 * only once, colours the column backgrounds, creates the program and register rows, and sets
 * alignments before the first UpdValues fills the values. UpdLayout later moves everything for the
 * real width through MemLayout::ForWidth. Repaint records the display colour so UpdValues stops
 * asking for a repaint.
 */
#include "memview/MemoryContainer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPointer>

#include "engine/Calculator.h"
#include "face/QtColor.h"
#include "memview/ColumnLayout.h"

namespace {

// Not an owner: the run that made the pane releases it with its window.
QPointer<MemoryContainer> MemObj;

// Placeholder for the stack and financial value cells until the first refresh overwrites them.
const char* const kSample = "+8,888,888,888,888.000";

}  // namespace

MemoryContainer* MemoryContainer::getInstance() {
    // The QPointer becomes null once the pane is destroyed, so a later call creates a new one.
    if (!MemObj) MemObj = new MemoryContainer();
    return MemObj;
}

MemoryContainer::MemoryContainer(QWidget* parent) : QWidget(parent) {
    Layout();
    CreateControls();
}

void MemoryContainer::Layout() {
    setObjectName(QStringLiteral("MemoryContainer"));
    setGeometry(0, 0, MemLayout::kDesignWidth, 300);
    setFocusPolicy(Qt::NoFocus);
    // The pane stays hidden until the main window shows it.
    hide();
}

QLabel* MemoryContainer::Caption(const QString& text) {
    auto* label = new QLabel(text, this);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(250, 250, 250));
    label->setPalette(pal);
    label->setAlignment(Qt::AlignCenter);
    // No background is filled, so the column rectangle behind the caption shows through.
    label->setAutoFillBackground(false);
    label->setFont(QApplication::font());
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

MemList* MemoryContainer::List(const std::vector<int>& widths, const QFont& font) {
    auto* list = new MemList(widths, this);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) list->SetColumnFont(c, font);
    return list;
}

void MemoryContainer::CreateControls() {
    const QFont system = QApplication::font();
    QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The fixed-pitch font is sized to the interface font so the two columns of a row match in
    // height.
    courier.setPointSizeF(system.pointSizeF());

    // Siblings created later are drawn in front, so the backgrounds are made first and lie behind
    // the lists and captions.
    bckReg = new MemRectangle(this);
    bckReg->setGeometry(560, 0, 290, 300);
    bckStkFin = new MemRectangle(this);
    bckStkFin->setGeometry(290, 0, 270, 300);
    bckPrg = new MemRectangle(this);
    bckPrg->setGeometry(0, 0, 290, 300);

    // The middle value column takes whatever width the two 30-wide columns leave.
    lbReg = List({30, 0, 30}, system);
    lbReg->setGeometry(570, 20, 270, 270);
    stxStoRegs = Caption(QStringLiteral("Storage Registers"));
    stxStoRegs->setGeometry(570, 0, 270, 20);
    // The first 100 pixels hold the key label; the line code stretches over the rest.
    lbPrg = List({100, 0}, courier);
    lbPrg->setGeometry(10, 20, 270, 270);
    stxPrgMem = Caption(QStringLiteral("Program Memory"));
    stxPrgMem->setGeometry(10, 0, 270, 20);
    stxStack = Caption(QStringLiteral("Stack Registers"));
    stxStack->setGeometry(300, 0, 250, 20);
    lbFin = List({45, 0}, system);
    lbFin->setGeometry(300, 165, 250, 125);
    lbStk = List({45, 0}, system);
    lbStk->setGeometry(300, 20, 250, 125);
    stxFinancial = Caption(QStringLiteral("Financial Registers"));
    stxFinancial->setGeometry(300, 145, 250, 20);

    const QString sample = QString::fromLatin1(kSample);
    lbFin->cells()->SetRows({{"n", sample}, {"i%", sample}, {"PV", sample}, {"PMT", sample}, {"FV", sample}});
    lbStk->cells()->SetRows({{"T", sample}, {"Z", sample}, {"Y", sample}, {"X", sample}, {"Lst", sample}});

    lbReg->CellClick = [this](int64_t r, int64_t c, int64_t x, int64_t y) { return lbReg_CellClick(r, c, x, y); };
    lbPrg->CellClick = [this](int64_t r, int64_t c, int64_t x, int64_t y) { return lbPrg_CellClick(r, c, x, y); };
    lbFin->CellClick = [this](int64_t r, int64_t c, int64_t x, int64_t y) { return lbFin_CellClick(r, c, x, y); };
    lbStk->CellClick = [this](int64_t r, int64_t c, int64_t x, int64_t y) { return lbStk_CellClick(r, c, x, y); };
    // These lists are never scrolled by the wheel.
    lbFin->SetWheelConsumed(true);
    lbStk->SetWheelConsumed(true);
    // The program list shows the current program line, not a selection.
    lbPrg->SetHighlightSource([] { return Calculator::prgLine; });
}

void MemoryContainer::Event_Open() {
    // A second call changes nothing, so the background colour is applied only once.
    if (opened_) return;
    opened_ = true;
    for (MemRectangle* back : {bckPrg, bckStkFin, bckReg}) {
        back->FillColor = ToQColor(Global_Variables::colorBkgnd);
        back->update();
    }

    std::vector<std::vector<QString>> lines(Calculator::kProgramLines);
    // Row numbers are padded to three digits, so 7 becomes "007"; the code column stays empty
    // until UpdValues writes it.
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = {QString::number(i).rightJustified(3, u'0'), QString()};
    lbPrg->cells()->SetRows(lines);
    std::vector<std::vector<QString>> registers(Calculator::kRegisters);
    for (size_t i = 0; i < registers.size(); ++i) registers[i] = {QString::number(i), QString(), QString()};
    lbReg->cells()->SetRows(registers);

    lbStk_Open();
    lbFin_Open();
    lbReg_Open();
    lbPrg_Open();
    // Runs last because UpdValues does nothing until opened_ is set and the rows exist.
    UpdValues();
}

void MemoryContainer::lbStk_Open() {
    lbStk->SetAlignment(0, Qt::AlignHCenter);
    lbStk->SetAlignment(1, Qt::AlignRight);
    // Row 3 is X among the stack rows T, Z, Y, X and Lst.
    lbStk->SetBoldRow(3);
}

void MemoryContainer::lbFin_Open() {
    lbFin->SetAlignment(0, Qt::AlignHCenter);
    lbFin->SetAlignment(1, Qt::AlignRight);
}

void MemoryContainer::lbReg_Open() {
    for (int c = 0; c < 3; ++c) lbReg->SetAlignment(c, Qt::AlignHCenter);
}

void MemoryContainer::lbPrg_Open() {
    lbPrg->SetAlignment(0, Qt::AlignHCenter);
    lbPrg->SetAlignment(1, Qt::AlignLeft);
    // Key labels in the interface font, line codes in the fixed one.
    lbPrg->SetColumnFont(0, QApplication::font());
}

void MemoryContainer::UpdLayout() {
    // At a width of 1000, for example, the side columns are 341 wide and the middle one is 318.
    const MemLayout::Places at = MemLayout::ForWidth(width());
    bckPrg->setGeometry(at.bckPrg);
    bckReg->setGeometry(at.bckReg);
    bckStkFin->setGeometry(at.bckStkFin);
    stxPrgMem->setGeometry(at.stxPrgMem);
    lbPrg->setGeometry(at.lbPrg);
    stxStack->setGeometry(at.stxStack);
    lbStk->setGeometry(at.lbStk);
    stxFinancial->setGeometry(at.stxFinancial);
    lbFin->setGeometry(at.lbFin);
    stxStoRegs->setGeometry(at.stxStoRegs);
    lbReg->setGeometry(at.lbReg);
}

void MemoryContainer::Repaint() {
    // Recorded first, so the colour check in UpdValues does not call Repaint again until the
    // colour changes.
    paintedColour_ = Global_Variables::colorDsp;
    for (MemList* list : {lbFin, lbPrg, lbReg, lbStk}) list->Redraw();
}
