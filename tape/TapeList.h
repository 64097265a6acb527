#pragma once
// The tape's two-column list: rows 25 high, columns 120 and 120 wide, no
// heading, a vertical scroll bar always shown that moves by whole rows, thin
// dotted lines between the columns and one selectable row. It keeps the rows
// itself, so appending a row costs the same however long the tape is, and a
// paint draws only the rows in view. The owner paints each cell's background
// and chooses its text colour; the list draws the selection and the text.

#include <QAbstractScrollArea>
#include <QColor>
#include <functional>

#include "tape/TapeRow.h"

class TapeList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 25;
    static constexpr int kColumnWidth = 120;
    static constexpr int kColumns = 2;

    explicit TapeList(QWidget* parent = nullptr);

    // The cell hooks, called for every cell painted, also for the rows past
    // the last one that fill the rest of the list. Returning true stops the
    // list's own drawing of that part (selection, or text).
    std::function<bool(QPainter& g, const QRect& cell, int row, int column)> cellBackgroundPaint;
    std::function<bool(QPainter& g, int row, int column)> cellTextPaint;
    // The colour the background hook paints now. A paint that finds it
    // changed paints the whole list, so rows drawn before the change never
    // stand beside rows drawn after it.
    std::function<QRgb()> cellColour;

    int RowCount() const { return static_cast<int>(rows_.size()); }
    const Tape::Row& RowAt(int row) const { return rows_[static_cast<size_t>(row)]; }
    const Tape::Rows& Rows() const { return rows_; }

    // A row at the end; the list does not scroll.
    void AddRow(const QString& keys, const QString& display);
    // Every row replaced at once; the list shows its first rows.
    void SetRows(Tape::Rows rows);
    void DeleteAllRows();

    // The first row in view. Setting it is held to the rows there are: past
    // the last full page, the last row shows at the bottom.
    int ScrollPosition() const;
    void SetScrollPosition(int row);
    // How many whole rows the list shows at its present height.
    int VisibleRows() const;

    // The selected row, -1 for none.
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int row);

    // The row under a point of the list's viewport, -1 past the last row.
    int RowAt(QPoint viewportPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollRange();

    Tape::Rows rows_;
    int listIndex_ = -1;
    QRgb paintedColour_ = 0;
    bool lastAsked_ = false;  // the last row was asked into view
};
