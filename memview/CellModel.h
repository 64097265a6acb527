#pragma once
// The texts of one memory list, kept between refreshes. A refresh writes
// every cell it derives; only the rows whose text really changed are
// announced to the view, in runs of neighbouring rows, so an unchanged
// refresh repaints nothing.

#include <QAbstractTableModel>
#include <QString>
#include <vector>

class CellModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CellModel(int columns, QObject* parent = nullptr);

    // Rows are only ever made whole (the pane's design, or its open step).
    void SetRows(const std::vector<std::vector<QString>>& rows);

    const QString& Text(int row, int column) const { return cells_[Index(row, column)]; }
    // Changes a cell; the view hears of it at the next Flush.
    void SetText(int row, int column, const QString& text);
    // Announces the rows changed since the last flush.
    void Flush();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    size_t Index(int row, int column) const { return static_cast<size_t>(row) * columns_ + column; }

    int columns_;
    int rows_ = 0;
    std::vector<QString> cells_;
    std::vector<char> dirty_;  // per row
    int firstDirty_ = -1, lastDirty_ = -1;
};
