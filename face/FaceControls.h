#pragma once
// The face's plain controls: a canvas whose painting and mouse presses its
// owner handles, the picture canvas that also keeps its design rectangle, and
// the annunciator label with its design rectangle and design text size.

#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <functional>

class QPainter;

class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    // The owner's handlers; a canvas paints nothing by itself.
    std::function<void(QPainter&)> onPaint;
    std::function<void(int x, int y)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class imgCanvas : public Canvas {
    Q_OBJECT
public:
    using Canvas::Canvas;
    // Design rectangle in face units, set once by the face.
    int64_t oX = 0, oY = 0, oH = 0, oW = 0;
};

class custLBL : public QLabel {
    Q_OBJECT
public:
    explicit custLBL(QWidget* parent = nullptr);
    int64_t oX = 0, oY = 0, oH = 0, oW = 0;
    float FontSize = 0;  // design text size; never written after the design

    // The size the text is shown at, in pixels whatever the screen's DPI.
    void SetTextSize(float pixels);
    float TextSize() const { return textSize_; }
    // The font the text is drawn in: the label's own, made smaller for a
    // text too wide for the label at that size ("GTO .12_").
    QFont ShownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float textSize_ = 0;
};
