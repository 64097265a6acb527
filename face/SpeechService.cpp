// The desktop's speech service, speech-dispatcher, spoken to through its own
// client library. Connecting starts the service when it is not running, if
// its setup allows; each phrase is sent as text and reported back as it
// begins and ends.

#include <libspeechd.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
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

// libspeechd writes to the service's socket without asking the system to
// spare the process when the service has closed it, and the default for
// that signal ends the process: the user's session would go with the
// service. It is answered for the whole process rather than for the speech
// thread alone, for libspeechd writes from whatever thread calls it, and
// nothing here relies on the signal: Qt's own sockets and pipes never
// raise it. A handler that does nothing, unlike an ignored signal, is not
// handed on to the programs the calculator starts, and one set by someone
// else is left alone.
void KeepAClosedServiceFromEndingTheProcess() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current = {};
        if (::sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
        struct sigaction none = {};
        none.sa_handler = [](int) {};
        sigemptyset(&none.sa_mask);
        none.sa_flags = SA_RESTART;
        ::sigaction(SIGPIPE, &none, nullptr);
    });
}

// The number in an answer's first line ("245-7" gives 7), when the answer
// is whole and says the request was done (a code of 2xx on its last line).
std::optional<int> NumberIn(const char* answer) {
    if (!answer) return std::nullopt;
    const std::string text = answer;
    if (text.size() < 6 || text[0] != '2' || text[3] != '-' || text.compare(text.size() - 2, 2, "\r\n") != 0) return std::nullopt;
    const size_t last = text.rfind("\r\n", text.size() - 3);
    if (last == std::string::npos || text[last + 2] != '2' || text[last + 5] != ' ') return std::nullopt;
    int number = 0;
    size_t at = 4;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && number < 1000000; ++at)
        number = number * 10 + (text[at] - '0');
    if (at == 4 || text[at] != '\r') return std::nullopt;
    return number;
}

// Whether an answer is whole and says the request was done.
bool Done(const char* answer) {
    if (!answer) return false;
    const size_t size = std::strlen(answer);
    return size >= 6 && answer[0] == '2' && answer[3] == ' ' && std::strcmp(answer + size - 2, "\r\n") == 0;
}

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
        Close();
    }

    std::string Open(Report report) override {
        KeepAClosedServiceFromEndingTheProcess();
        report_ = std::move(report);
        char* error = nullptr;
        // No address: the one SPEECHD_ADDRESS names, else the user's own
        // service, started on demand when its setup allows.
        connection_ = spd_open2("velluna", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        std::string why = error ? error : "";
        std::free(error);
        if (!connection_) return why.empty() ? "The speech service could not be reached." : why;
        // libspeechd closes the socket when it reads the service's end, and
        // its number may then be another file's: whether the service is
        // still there is asked of a socket of our own.
        watch_ = ::fcntl(connection_->socket, F_DUPFD_CLOEXEC, 0);
        // libspeechd hands back a connection whose setup went unanswered,
        // and its own requests for answers read what is missing: ours check
        // the answer before reading it.
        const std::optional<int> client = NumberIn(Ask("HISTORY GET CLIENT_ID\r\n"));
        if (watch_ < 0 || !client || !Remember(*client)) {
            const std::string why = Broken() ? "The speech service closed the connection while it was being made."
                                             : "The speech service did not say who we are to it.";
            Close();
            return why;
        }
        connection_->callback_begin = connection_->callback_end = connection_->callback_cancel = &Told;
        for (const char* told : {"BEGIN", "END", "CANCEL"}) {
            const std::string request = std::string("SET SELF NOTIFICATION ") + told + " on\r\n";
            if (!Done(Ask(request.c_str()))) {
                Forget();
                Close();
                return "The speech service would not tell when it speaks.";
            }
        }
        return {};
    }

    bool Say(const std::string& phrase) override {
        begun_ = false;
        return spd_say(connection_, SPD_TEXT, phrase.c_str()) >= 0;
    }

    // The service closed its end: libspeechd's own reader sees it too, but
    // tells nobody.
    bool Broken() override {
        pollfd end{watch_, POLLRDHUP, 0};
        return ::poll(&end, 1, 0) > 0 && (end.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
    }

private:
    // Sends a request and keeps its answer, as the service gave it or none
    // when it gave none, until the next request.
    const char* Ask(const char* request) {
        answer_.reset(spd_send_data(connection_, request, SPD_WAIT_REPLY));
        return answer_.get();
    }

    void Close() {
        spd_close(std::exchange(connection_, nullptr));
        if (watch_ >= 0) ::close(std::exchange(watch_, -1));
    }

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
    int watch_ = -1;
    struct Free {
        void operator()(char* text) const { std::free(text); }
    };
    std::unique_ptr<char, Free> answer_;
    Report report_;
    std::atomic<bool> begun_ = false;
};

}  // namespace

SpeechEngineMaker SpeechService() {
    return [] { return std::make_unique<ServiceEngine>(); };
}
