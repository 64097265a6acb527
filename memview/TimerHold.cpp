#include "memview/TimerHold.h"

TimerHold::TimerHold(const std::vector<QPointer<QTimer>>& timers) {
    for (const QPointer<QTimer>& t : timers)
        if (t && t->isActive()) {
            t->stop();
            held_.push_back(t);
        }
}

TimerHold::~TimerHold() {
    // A timer someone started meanwhile keeps the period it was given.
    for (const QPointer<QTimer>& t : held_)
        if (t && !t->isActive()) t->start();
}
