#pragma once
// One list of the memory pane: rows 25 high with grid lines, no heading, no
// scroll bars, no selection or focus of its own. Every cell is painted on the
// display colour in black, or white on blue in the one highlighted row: the
// list's selected row (ListIndex), or whatever row a source names (the
// program list follows the current program line). Colours and highlight are
// read when a cell is painted.

#include <QFont>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GlobalVariables.h"
#include "memview/CellModel.h"

class MemList : public QTableView {
    Q_OBJECT
public:
    // Widths per column; 0 takes the width that remains.
    MemList(const std::vector<int>& widths, QWidget* parent = nullptr);

    CellModel* cells() const { return cells_; }

    void SetAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment Alignment(int column) const;
    void SetBoldRow(int row) { boldRow_ = row; }
    bool IsBold(int row) const { return row == boldRow_; }
    void SetColumnFont(int column, const QFont& font);
    const QFont& ColumnFont(int column) const;
    // A wheel turn over the list is swallowed instead of scrolling it.
    void SetWheelConsumed(bool consumed) { wheelConsumed_ = consumed; }

    // The selected row, -1 for none. Setting it repaints the two rows.
    int64_t ListIndex() const { return listIndex_; }
    void SetListIndex(int64_t row);

    // The highlighted row: ListIndex unless a source is set.
    void SetHighlightSource(std::function<int64_t()> source) { highlightSource_ = std::move(source); }
    int64_t Highlighted() const { return highlightSource_ ? highlightSource_() : listIndex_; }
    // Repaints the rows that were and are highlighted when the source has
    // moved since it was last looked at.
    void SyncHighlight();
    // Paints every visible cell again, texts unchanged.
    void Redraw();

    // A mouse press in a cell: row, column and the point in the cell.
    std::function<bool(int64_t row, int64_t column, int64_t x, int64_t y)> CellClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void RepaintRow(int64_t row);
    void FitColumns();

    CellModel* cells_;
    std::vector<int> widths_;
    std::vector<Qt::Alignment> alignments_;
    std::vector<QFont> fonts_;
    int boldRow_ = -1;
    bool wheelConsumed_ = false;
    int64_t listIndex_ = -1;
    int64_t shownHighlight_ = -1;  // the highlighted row as last painted
    Rgb paintedColour_{-1, -1, -1};  // the display colour as last painted
    std::function<int64_t()> highlightSource_;
};
