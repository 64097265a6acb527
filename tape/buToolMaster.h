#pragma once
// The tape's small drawn push button: a frame picture cut into three slices
// (the caps keep their shape, the middle stretches), a centred title, and a
// dark rounded shade while pressed. It has a normal and a selected look and
// no command of its own: a press goes to the owner, which runs the command,
// marks the button down and returns true to get the release. The release
// plays the key-up click and lifts the button.

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class Canvas;
class QPainter;

class buToolMaster : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignW = 100, kDesignH = 30;

    explicit buToolMaster(QWidget* parent = nullptr);

    bool bSelect = false;
    int64_t oFontSize = 0;  // a designer value; the title uses the default size
    QString TitleNormal;
    QString pNormal;    // frame pictures, by name
    QString pSelected;
    QString Speak;      // a designer value; nothing speaks it
    QColor TitleColorNormal{0, 0, 0};
    QColor TitleColorSelected{0, 0, 0};
    bool down = false;
    QString TitleSelected;
    QColor frameColor{0, 0, 0};

    // The owner's handlers: the press (x, y in the button; true asks for the
    // release), and the open step, run once before the button is first used.
    std::function<bool(buToolMaster& button, int x, int y)> onMouseDown;
    std::function<void(buToolMaster& button)> onOpen;

    Canvas* buCanvas() const { return canvas_; }
    // Paints the button now, not at the next turn of the event loop.
    void Redraw();

    // The button's own events.
    void Event_Open();
    void Event_MouseExit();
    void Event_MouseUp(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buCanvas_Paint(QPainter& g);

    Canvas* canvas_ = nullptr;
    bool claimed_ = false;  // the owner took the press; the release is ours
    bool opened_ = false;
};
