#pragma once
// One key of the face: it draws its own rectangle of the keyboard picture the
// calculator state calls for, shaded while pressed, and hands presses and
// releases to its owner. The pointing finger shows while the mouse is on it.

#include <QWidget>
#include <cstdint>
#include <functional>

class KbdKeyMaster : public QWidget {
    Q_OBJECT
public:
    explicit KbdKeyMaster(QWidget* parent = nullptr);

    int64_t oX = 0, oY = 0, oW = 0, oH = 0;  // design rectangle in face units
    int64_t Code = 0;                        // key code, row x 10 + column
    bool down = false;                       // drawn pressed

    // The owner's handlers, given this key.
    std::function<bool(KbdKeyMaster&)> onMouseDown;
    std::function<void(KbdKeyMaster&)> onMouseUp;

    // The picture the last paint cut this key from (for checks).
    const QString& lastPicture() const { return lastPicture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString lastPicture_;
    bool claimed_ = false;
};
