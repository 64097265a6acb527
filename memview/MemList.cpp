/*
 * A table view whose cells are painted entirely by a private delegate. The delegate takes each
 * text from the CellModel, and the font, alignment, bold row and highlight from the list itself.
 * Highlight changes repaint only the old and new row strips: shownHighlight_ records what was last
 * painted, and paintEvent catches up on highlight moves and display-colour changes that happened
 * without a repaint. Mouse presses become CellClick calls with cell-relative points, and other
 * mouse input is swallowed. Fixed column widths are re-applied after every resize.
 */
#include "memview/MemList.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "face/QtColor.h"
#include "resources/ArtCommon.h"


namespace {

// Used both for the row sections and for RepaintRow's strip, so a repainted strip covers exactly
// one row.
constexpr int kRowHeight = 25;
constexpr int kTextInset = 4;
const QColor kHighlight(0, 0, 200);

// Paints a cell whole: its background and its text, nothing of the style's.
class CellPainter : public QAbstractItemDelegate {
public:
    explicit CellPainter(MemList* list) : QAbstractItemDelegate(list), list_(list) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row(), column = index.column();
        const bool lit = row == list_->Highlighted();
        // The display colour and the highlight are read at paint time, so a change shows without
        // any text changing.
        p->fillRect(option.rect, lit ? kHighlight : ToQColor(Global_Variables::colorDsp));
        const QString& text = list_->cells()->Text(row, column);
        // An empty cell gets its background and nothing else.
        if (text.isEmpty()) return;
        QFont font = list_->ColumnFont(column);
        if (list_->IsBold(row)) font.setBold(true);
        const QRect room = option.rect.adjusted(kTextInset, 0, -kTextInset, 0);
        // A long key label ("[ g ] [ GTO ] 005") would lose both its ends in
        // its centred column: it is drawn smaller instead.
        p->setFont(Art::FittedTo(font, text, room.width()));
        p->setPen(lit ? Qt::white : Qt::black);
        p->drawText(room, int(list_->Alignment(column) | Qt::AlignVCenter) | Qt::TextSingleLine, text);
    }

    // Only the height matters; column widths come from the header.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, kRowHeight}; }

private:
    MemList* list_;
};

}  // namespace

// Every column starts left-aligned in the view's own font until the owner sets otherwise.
MemList::MemList(const std::vector<int>& widths, QWidget* parent)
    : QTableView(parent),
      cells_(new CellModel(static_cast<int>(widths.size()), this)),
      widths_(widths),
      alignments_(widths.size(), Qt::AlignLeft),
      fonts_(widths.size(), font()) {
    setModel(cells_);
    setItemDelegate(new CellPainter(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum of zero lets rows and columns take the sizes asked for instead of being raised to
    // a header minimum.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    for (int c = 0; c < static_cast<int>(widths_.size()); ++c)
        horizontalHeader()->setSectionResizeMode(c, widths_[c] > 0 ? QHeaderView::Fixed : QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setDragEnabled(false);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setSortingEnabled(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    FitColumns();
}

void MemList::SetAlignment(int column, Qt::Alignment alignment) {
    if (column >= 0 && column < static_cast<int>(alignments_.size())) alignments_[column] = alignment;
}

Qt::Alignment MemList::Alignment(int column) const { return alignments_[static_cast<size_t>(column)]; }

void MemList::SetColumnFont(int column, const QFont& f) {
    if (column >= 0 && column < static_cast<int>(fonts_.size())) fonts_[column] = f;
}

const QFont& MemList::ColumnFont(int column) const { return fonts_[static_cast<size_t>(column)]; }

// RepaintRow ignores −1 and out-of-range rows, so clearing or first setting the index repaints
// only the real row.
void MemList::SetListIndex(int64_t row) {
    if (row == listIndex_) return;
    const int64_t was = listIndex_;
    listIndex_ = row;
    RepaintRow(was);
    RepaintRow(row);
    // With a source, the highlight does not follow ListIndex, so shownHighlight_ is left for
    // SyncHighlight to update.
    if (!highlightSource_) shownHighlight_ = row;
}

void MemList::SyncHighlight() {
    const int64_t now = Highlighted();
    if (now == shownHighlight_) return;
    RepaintRow(shownHighlight_);
    RepaintRow(now);
    shownHighlight_ = now;
}

void MemList::Redraw() { viewport()->update(); }

void MemList::RepaintRow(int64_t row) {
    if (row < 0 || row >= cells_->rowCount()) return;
    const int top = rowViewportPosition(static_cast<int>(row));
    // A full-width strip one row high, starting at the row's current position in the viewport.
    viewport()->update(QRect(0, top, viewport()->width(), kRowHeight));
}

void MemList::FitColumns() {
    for (int c = 0; c < static_cast<int>(widths_.size()); ++c)
        if (widths_[c] > 0) horizontalHeader()->resizeSection(c, widths_[c]);
}

void MemList::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Accepted even when no cell was hit, so the base view never selects or scrolls; CellClick's
    // result is not used.
    event->accept();
    if (!index.isValid() || !CellClick) return;
    const QRect cell = visualRect(index);
    CellClick(index.row(), index.column(), at.x() - cell.left(), at.y() - cell.top());
}

// The second press of a double click is a click like the first.
void MemList::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
void MemList::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void MemList::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void MemList::wheelEvent(QWheelEvent* event) {
    // The stack and financial lists set this so a wheel turn never scrolls them.
    if (wheelConsumed_) {
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}

// A selection or a wheel turn paints only some rows. After the display
// colour changed (switched off, say) the others follow in the next paint;
// after the highlighted row moved unseen (a running program), the row
// highlighted before is painted again too.
void MemList::paintEvent(QPaintEvent* event) {
    const Rgb colour = Global_Variables::colorDsp;
    // A partial paint after a colour change would leave the other rows in the old colour; a
    // whole-viewport paint already covers them all.
    if (!(colour == paintedColour_) && event->region() != QRegion(viewport()->rect())) viewport()->update();
    paintedColour_ = colour;
    // Schedules the previously highlighted row too, in case the source moved while nothing was
    // painted.
    SyncHighlight();
    QTableView::paintEvent(event);
}

void MemList::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The base resize may change section sizes, so the fixed widths are set again.
    FitColumns();
}
