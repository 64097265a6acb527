#include "resources/ServiceThread.h"

#include <algorithm>
#include <vector>

namespace ServiceThread {

namespace {

// Every service thread that has been started, so that the end of a run can
// tell them all at once. Plain data: a thread may still be told to end
// after the run that made it has gone.
std::mutex enlistedMutex;
std::vector<std::weak_ptr<Life>> enlisted;

void AskToEnd(Life& life, Clock::time_point by) {
    std::lock_guard lock(life.mutex);
    life.ending = true;
    if (!life.endBy) life.endBy = by;
    life.work.notify_all();
}

}  // namespace

void Thread::Enlist(const std::shared_ptr<Life>& life) {
    std::lock_guard lock(enlistedMutex);
    std::erase_if(enlisted, [](const std::weak_ptr<Life>& gone) { return gone.expired(); });
    enlisted.push_back(life);
}

void Thread::End() {
    if (!thread_.joinable()) return;
    AskToEnd(*life_, Clock::now() + kLetGo);
    std::unique_lock lock(life_->mutex);
    const bool ended = life_->done.wait_until(lock, *life_->endBy, [this] { return life_->ended; });
    lock.unlock();
    if (ended)
        thread_.join();
    else
        thread_.detach();
}

void EndAllBy(Clock::time_point by) {
    std::vector<std::shared_ptr<Life>> running;
    {
        std::lock_guard lock(enlistedMutex);
        for (const std::weak_ptr<Life>& life : enlisted)
            if (auto held = life.lock()) running.push_back(std::move(held));
    }
    for (const auto& life : running) AskToEnd(*life, by);
}

}  // namespace ServiceThread
