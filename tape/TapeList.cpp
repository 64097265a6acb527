#include "tape/TapeList.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

TapeList::TapeList(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollRange();
}

void TapeList::AddRow(const QString& keys, const QString& display) {
    rows_.push_back({keys, display});
    UpdateScrollRange();
    // Only a row that lands in view needs painting.
    const int shownFrom = ScrollPosition();
    if (RowCount() - 1 <= shownFrom + VisibleRows()) viewport()->update();
}

void TapeList::SetRows(Tape::Rows rows) {
    rows_ = std::move(rows);
    listIndex_ = -1;
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TapeList::DeleteAllRows() { SetRows({}); }

int TapeList::ScrollPosition() const { return verticalScrollBar()->value(); }

void TapeList::SetScrollPosition(int row) { verticalScrollBar()->setValue(row); }

// From the list's own size, which is right even before a hidden list has
// laid out its viewport (no horizontal scroll bar takes any height).
int TapeList::VisibleRows() const { return std::max(1, contentsRect().height() / kRowHeight); }

void TapeList::SetListIndex(int row) {
    const int index = row >= 0 && row < RowCount() ? row : -1;
    if (index == listIndex_) return;
    listIndex_ = index;
    viewport()->update();
}

int TapeList::RowAt(QPoint viewportPoint) const {
    if (viewportPoint.y() < 0) return -1;
    const int row = ScrollPosition() + viewportPoint.y() / kRowHeight;
    return row < RowCount() ? row : -1;
}

void TapeList::UpdateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const int page = VisibleRows();
    bar->setPageStep(page);
    bar->setRange(0, std::max(0, RowCount() - page));
}

void TapeList::paintEvent(QPaintEvent* event) {
    QPainter g(viewport());
    const QRect dirty = event->rect();
    const int first = ScrollPosition();
    const int from = dirty.top() / kRowHeight;
    const int to = dirty.bottom() / kRowHeight;
    const QColor highlight = [this] {
        QColor c = palette().color(QPalette::Highlight);
        c.setAlpha(110);
        return c;
    }();

    for (int line = from; line <= to; ++line) {
        const int row = first + line;
        const bool real = row < RowCount();
        for (int column = 0; column < kColumns; ++column) {
            const QRect cell(column * kColumnWidth, line * kRowHeight, kColumnWidth, kRowHeight);
            g.save();
            g.setClipRect(cell);
            const bool ownBackground = cellBackgroundPaint && cellBackgroundPaint(g, cell, row, column);
            if (!ownBackground && real && row == listIndex_) g.fillRect(cell, highlight);
            if (real) {
                g.setPen(palette().color(QPalette::Text));
                const bool ownText = cellTextPaint && cellTextPaint(g, row, column);
                if (!ownText) {
                    const Tape::Row& r = RowAt(row);
                    const QString& text = column == 0 ? r.keys : r.display;
                    const QRect inset = cell.adjusted(4, 0, -4, 0);
                    g.drawText(inset, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                               g.fontMetrics().elidedText(text, Qt::ElideRight, inset.width()));
                }
            }
            g.restore();
        }
    }

    // Thin dotted lines at the right edge of each column, down the whole list.
    QPen dots(QColor(110, 110, 110));
    dots.setStyle(Qt::DotLine);
    dots.setWidth(0);
    g.setPen(dots);
    for (int column = 1; column <= kColumns; ++column) {
        const int x = column * kColumnWidth - 1;
        g.drawLine(x, dirty.top(), x, dirty.bottom());
    }
}

void TapeList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A tape that showed its newest row keeps showing it.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = RowCount() > 0 && bar->value() == bar->maximum();
    UpdateScrollRange();
    if (atEnd) bar->setValue(bar->maximum());
}

void TapeList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int row = RowAt(event->position().toPoint());
    // A click on the selected row with Ctrl clears the selection, as in a
    // list where no selection is required.
    if (row >= 0 && row == listIndex_ && (event->modifiers() & Qt::ControlModifier))
        SetListIndex(-1);
    else
        SetListIndex(row);
}

void TapeList::scrollContentsBy(int, int) { viewport()->update(); }
