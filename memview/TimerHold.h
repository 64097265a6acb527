#pragma once
// Holds timers still while a row menu (or a dialog opened from it) runs its
// own event loop: a running program would otherwise go on stepping under the
// menu, and a command meant for one line would land on another. Timers that
// were running start again, from a full period, when the hold ends.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class TimerHold {
public:
    explicit TimerHold(const std::vector<QPointer<QTimer>>& timers = {});
    ~TimerHold();
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;

    // Keeps the timers held until `owner` is destroyed instead (a dialog
    // that deletes itself on close and does not wait to be answered).
    void HandOver(QObject* owner);

private:
    std::vector<QPointer<QTimer>> held_;
};
