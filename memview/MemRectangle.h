#pragma once
// A filled rectangle with a thin black border: the column backgrounds of the
// memory pane.

#include <QColor>
#include <QWidget>

class MemRectangle : public QWidget {
    Q_OBJECT
public:
    explicit MemRectangle(QWidget* parent = nullptr);
    QColor FillColor = Qt::white;

protected:
    void paintEvent(QPaintEvent* event) override;
};
