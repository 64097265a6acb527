// The desktop's speech service, speech-dispatcher, spoken to through its own
// client library. Connecting starts the service when it is not running, if
// its setup allows; each phrase is sent as text and reported back as it
// begins and ends.

#include <libspeechd.h>
#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "face/Speaker.h"

namespace {

class ServiceEngine;

// libspeechd calls back with the number the service gave the connection and
// nothing of ours, so the open connections are looked up by that number.
// Plain data, which the end of the program does not take down: a connection
// left behind, still inside the service, may call back while the process
// ends.
struct Connected {
    int client;
    ServiceEngine* engine;
};
std::mutex connectedMutex;
Connected connected[8];

class ServiceEngine : public SpeechEngine {
public:
    ServiceEngine() = default;
    ServiceEngine(const ServiceEngine&) = delete;
    ServiceEngine& operator=(const ServiceEngine&) = delete;

    ~ServiceEngine() override {
        if (!connection_) return;
        Forget();
        // The phrase in hand is not left to go on after us.
        spd_cancel(connection_);
        spd_close(connection_);
    }

    std::string Open(Report report) override {
        report_ = std::move(report);
        char* error = nullptr;
        // No address: the one SPEECHD_ADDRESS names, else the user's own
        // service, started on demand when its setup allows.
        connection_ = spd_open2("velluna", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        std::string why = error ? error : "";
        std::free(error);
        if (!connection_) return why.empty() ? "The speech service could not be reached." : why;
        // libspeechd hands back a connection that the service closed while
        // it was being made, and then fails on the first answer it reads.
        if (Broken()) {
            spd_close(std::exchange(connection_, nullptr));
            return "The speech service closed the connection while it was being made.";
        }
        const int client = spd_get_client_id(connection_);
        if (client < 0 || !Remember(client)) {
            spd_close(std::exchange(connection_, nullptr));
            return "The speech service did not say who we are to it.";
        }
        connection_->callback_begin = connection_->callback_end = connection_->callback_cancel = &Told;
        for (SPDNotification n : {SPD_BEGIN, SPD_END, SPD_CANCEL})
            if (spd_set_notification_on(connection_, n) != 0) return "The speech service would not tell when it speaks.";
        return {};
    }

    bool Say(const std::string& phrase) override {
        begun_ = false;
        return spd_say(connection_, SPD_TEXT, phrase.c_str()) >= 0;
    }

    // The service closed its end: libspeechd's own reader sees it too, but
    // tells nobody.
    bool Broken() override {
        pollfd end{connection_->socket, POLLRDHUP, 0};
        return ::poll(&end, 1, 0) > 0 && (end.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
    }

private:
    bool Remember(int client) {
        std::lock_guard lock(connectedMutex);
        for (auto& slot : connected)
            if (!slot.engine) {
                slot = {client, this};
                return true;
            }
        return false;
    }

    void Forget() {
        std::lock_guard lock(connectedMutex);
        for (auto& slot : connected)
            if (slot.engine == this) slot = {};
    }

    // On libspeechd's own thread.
    static void Told(size_t, size_t client, SPDNotificationType type) {
        std::lock_guard lock(connectedMutex);
        for (const auto& slot : connected)
            if (slot.engine && static_cast<size_t>(slot.client) == client) slot.engine->On(type);
    }

    void On(SPDNotificationType type) {
        switch (type) {
        case SPD_EVENT_BEGIN:
            begun_ = true;
            report_(State::Speaking, {});
            break;
        case SPD_EVENT_CANCEL:
            // Thrown out before it began (another program's message to the
            // service): still a phrase done.
            if (!begun_.exchange(true)) report_(State::Speaking, {});
            [[fallthrough]];
        case SPD_EVENT_END:
            report_(State::Ready, {});
            break;
        default:
            break;
        }
    }

    SPDConnection* connection_ = nullptr;
    Report report_;
    std::atomic<bool> begun_ = false;
};

}  // namespace

SpeechEngineMaker SpeechService() {
    return [] { return std::make_unique<ServiceEngine>(); };
}
