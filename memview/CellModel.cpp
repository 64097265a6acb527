/*
 * Qt table model over a flat, row-major grid of display strings. SetRows replaces everything
 * inside a model reset. SetText changes one cell quietly and only marks its row dirty. Flush then
 * sends one dataChanged signal per run of adjacent dirty rows, so views only see edits made by
 * SetText after Flush is called.
 */
#include "memview/CellModel.h"

CellModel::CellModel(int columns, QObject* parent) : QAbstractTableModel(parent), columns_(columns) {}

void CellModel::SetRows(const std::vector<std::vector<QString>>& rows) {
    beginResetModel();
    rows_ = static_cast<int>(rows.size());
    // Cells beyond columns_ in a source row are dropped, and short rows leave the remaining cells
    // empty.
    cells_.assign(static_cast<size_t>(rows_) * columns_, QString());
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_ && c < static_cast<int>(rows[r].size()); ++c) cells_[Index(r, c)] = rows[r][c];
    dirty_.assign(static_cast<size_t>(rows_), 0);
    firstDirty_ = lastDirty_ = -1;
    endResetModel();
}

void CellModel::SetText(int row, int column, const QString& text) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
    QString& cell = cells_[Index(row, column)];
    // Unchanged text marks nothing, so it costs no repaint.
    if (cell == text) return;
    cell = text;
    dirty_[static_cast<size_t>(row)] = 1;
    // firstDirty_ and lastDirty_ bound the scan in Flush; -1 means no row is dirty.
    if (firstDirty_ < 0 || row < firstDirty_) firstDirty_ = row;
    if (row > lastDirty_) lastDirty_ = row;
}

void CellModel::Flush() {
    if (firstDirty_ < 0) return;
    int start = -1;
    // The extra step past lastDirty_ closes a run that ends on it. For dirty rows 2, 3 and 5, this
    // emits rows 2..3 and then 5..5.
    for (int r = firstDirty_; r <= lastDirty_ + 1; ++r) {
        const bool d = r <= lastDirty_ && dirty_[static_cast<size_t>(r)];
        if (d && start < 0) start = r;
        if (!d && start >= 0) {
            emit dataChanged(index(start, 0), index(r - 1, columns_ - 1), {Qt::DisplayRole});
            start = -1;
        }
        if (r <= lastDirty_) dirty_[static_cast<size_t>(r)] = 0;
    }
    firstDirty_ = lastDirty_ = -1;
}

int CellModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int CellModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant CellModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return Text(index.row(), index.column());
}

Qt::ItemFlags CellModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
