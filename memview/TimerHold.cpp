#include "memview/TimerHold.h"

namespace {

// A child of the owner, so the hold ends with it.
class HoldChild : public QObject {
public:
    explicit HoldChild(QObject* owner) : QObject(owner) {}
    TimerHold hold;
};

}  // namespace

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

void TimerHold::HandOver(QObject* owner) {
    if (!owner || held_.empty()) return;
    auto* child = new HoldChild(owner);
    child->hold.held_ = std::move(held_);
    held_.clear();
}
