#pragma once
// The thread that one of the desktop's services (the sound server, the
// speech service) is spoken to on: their times are not ours, so no call that
// can wait for them runs on the GUI thread. At the end of a run every such
// thread is told to end first, and then they share one short wait; a thread
// still held up in its service after that is left behind, to end on its own
// or with the process. So everything it shares with the run is plain C++,
// held by both sides, which the end of the program does not take down.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace ServiceThread {

using Clock = std::chrono::steady_clock;

// How long the end of a run waits, in all, for the service threads still
// held up: a quit must not wait for a service that stalls.
inline constexpr std::chrono::milliseconds kLetGo{1000};

// What a service thread shares with the run about its end. The thread's own
// queue goes under the same lock and wakes it through `work`.
struct Life {
    std::mutex mutex;
    std::condition_variable work;  // something to do, or the end
    std::condition_variable done;  // the thread has let its service go
    bool ending = false;
    bool ended = false;
    std::optional<Clock::time_point> endBy;  // the first deadline given holds

    bool Ending() {
        std::lock_guard lock(mutex);
        return ending;
    }
    // The thread's last word, once it has let its service go.
    void Ended() {
        std::lock_guard lock(mutex);
        ended = true;
        done.notify_all();
    }
};

// A running service thread, owned by whoever spoke to the service through
// it.
class Thread {
public:
    Thread() = default;
    // Runs `run(shared)` on a thread of its own; `shared` is a Life with
    // whatever else the thread and its owner share.
    template <class Shared, class Run>
    Thread(std::shared_ptr<Shared> shared, Run run) : life_(shared) {
        Enlist(life_);
        thread_ = std::thread(std::move(run), std::move(shared));
    }
    Thread(Thread&&) = default;
    Thread& operator=(Thread&& other) noexcept {
        if (this != &other) {
            End();
            life_ = std::move(other.life_);
            thread_ = std::move(other.thread_);
        }
        return *this;
    }
    ~Thread() { End(); }

    // Tells the thread to end, unless it has been told already with a
    // deadline of its own, and waits for it until the deadline at most.
    void End();

private:
    static void Enlist(const std::shared_ptr<Life>& life);

    std::shared_ptr<Life> life_;
    std::thread thread_;
};

// Tells every service thread still running to end, without waiting for any:
// their owners' ends then wait no later than `by`, all together.
void EndAllBy(Clock::time_point by);

}  // namespace ServiceThread
