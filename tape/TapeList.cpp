#include "tape/TapeList.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>


namespace {

// A scroll bar that paints again only when what it shows changed: on a long
// tape one more row moves the handle by less than a pixel, and painting the
// whole bar each time would cost more than the row.
class ScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    // A new row changes the range and then the value: the look is compared
    // once both are done, when the event loop comes back.
    void sliderChange(SliderChange change) override {
        if (change == SliderOrientationChange) {
            QScrollBar::sliderChange(change);
            return;
        }
        if (checkPending_) return;
        checkPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                checkPending_ = false;
                if (Shown() != shown_) update();
            },
            Qt::QueuedConnection);
    }
    void paintEvent(QPaintEvent* event) override {
        shown_ = Shown();
        QScrollBar::paintEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QScrollBar::resizeEvent(event);
        update();
    }

private:
    // The handle's place and whether either end is reached (the arrows look
    // different there).
    struct Look {
        QRect handle;
        bool atStart = false, atEnd = false;
        bool operator==(const Look&) const = default;
    };
    Look Shown() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }
    Look shown_;
    bool checkPending_ = false;
};

// The text a cell of `width` pixels shows. Eliding measures all of the text
// it is given, and a paint elides every cell in view: a row megabytes long
// would hold up the whole program at each paint. No character that takes
// any room is narrower than a quarter of a pixel, so four characters to the
// pixel show all that the whole text would; beyond that, the rest is left
// unmeasured, and the mark at the end says the text goes on even when what
// was kept takes no room at all.
QString Shown(const QFontMetrics& metrics, const QString& text, int width) {
    const qsizetype most = 4 * static_cast<qsizetype>(std::max(width, 1));
    if (text.size() <= most) return metrics.elidedText(text, Qt::ElideRight, width);
    QString kept = text.first(text.at(most - 1).isHighSurrogate() ? most - 1 : most);
    kept += QChar(0x2026);
    return metrics.elidedText(kept, Qt::ElideRight, width);
}

}  // namespace

TapeList::TapeList(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBar(new ScrollBar(Qt::Vertical, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(1);
    // Every pixel is painted, so a scroll may move the pixels already there
    // and paint only the rows it uncovers.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateScrollRange();
}

void TapeList::AddRow(const QString& keys, const QString& display) {
    rows_.push_back({keys, display});
    UpdateScrollRange();
    // Only the new row is painted, and only when it lands in view.
    const int line = RowCount() - 1 - ScrollPosition();
    if (line * kRowHeight < viewport()->height()) viewport()->update(0, line * kRowHeight, viewport()->width(), kRowHeight);
}

void TapeList::SetRows(Tape::Rows rows) {
    rows_ = std::move(rows);
    listIndex_ = -1;
    lastAsked_ = false;
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void TapeList::DeleteAllRows() { SetRows({}); }

int TapeList::ScrollPosition() const { return verticalScrollBar()->value(); }

void TapeList::SetScrollPosition(int row) {
    lastAsked_ = row >= RowCount() - 1;
    verticalScrollBar()->setValue(row);
}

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
    // A new row or a scroll paints only a strip; after a colour change the
    // rest follows in the next paint.
    if (cellColour) {
        const QRgb colour = cellColour();
        if (colour != paintedColour_ && event->region() != QRegion(viewport()->rect())) viewport()->update();
        paintedColour_ = colour;
    }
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
            // The last column takes whatever width the list has left.
            const int width = column + 1 < kColumns ? kColumnWidth : std::max(kColumnWidth, viewport()->width() - column * kColumnWidth);
            const QRect cell(column * kColumnWidth, line * kRowHeight, width, kRowHeight);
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
                               Shown(g.fontMetrics(), text, inset.width()));
                }
            }
            g.restore();
        }
    }

    // Thin dotted lines at the right edge of each column, drawn row by row
    // so that rows moved up by a scroll keep their dots where a paint of
    // the whole list would put them.
    g.setPen(QColor(110, 110, 110));
    for (int line = from; line <= to; ++line)
        for (int column = 1; column <= kColumns; ++column) {
            const int x = column * kColumnWidth - 1;
            for (int y = 1; y < kRowHeight; y += 2) g.drawPoint(x, line * kRowHeight + y);
        }
}

void TapeList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A tape that showed its newest row keeps showing it; one that was
    // loaded and fitted whole keeps showing its first rows.
    QScrollBar* bar = verticalScrollBar();
    const bool atEnd = RowCount() > 0 && bar->value() == bar->maximum() && (bar->maximum() > 0 || lastAsked_);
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

// The scroll bar counts rows.
void TapeList::scrollContentsBy(int, int dy) { viewport()->scroll(0, dy * kRowHeight); }
