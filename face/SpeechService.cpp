// The desktop's speech service, speech-dispatcher, spoken to in its own
// protocol (SSIP) over its socket. Connecting starts the service when it is
// not running, as its client library would, if its setup allows; each phrase
// is sent as text and reported back as it begins and ends.
//
// The conversation is ours rather than libspeechd's because the service may
// close, or answer nonsense, at any point of it: the library then reads an
// answer that is not there, ends the process on one it cannot parse, and
// writes to a closed socket in a way that ends the process too. Here every
// answer is checked before it is read, nonsense counts as a connection gone,
// and a write to a closed socket fails like any other. The library still
// says where the service is, so SPEECHD_ADDRESS and the user's own socket
// are found as every other client finds them.

#include <libspeechd.h>
#include <netdb.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "face/Speaker.h"

extern char** environ;

namespace {

// An answer far longer than any the service gives is not the service's.
constexpr size_t kMaxLine = 64 * 1024;
constexpr size_t kMaxLines = 64;
// The service writes each line whole: one left unfinished this long never
// will be, and a phrase whose end it was would never end.
constexpr int kLineWithinMs = 1000;

// One answer of the service: its code and its lines, the last one included.
struct Answer {
    int code = 0;
    std::vector<std::string> lines;
};

// The code of an answer's line ("225-17" or "225 OK MESSAGE QUEUED"), and
// whether it is the answer's last; nothing when the line is not an answer's.
std::optional<std::pair<int, bool>> CodeOf(const std::string& line) {
    if (line.size() < 4 || (line[3] != '-' && line[3] != ' ')) return std::nullopt;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        if (line[i] < '0' || line[i] > '9') return std::nullopt;
        code = code * 10 + (line[i] - '0');
    }
    if (code < 100) return std::nullopt;
    return std::make_pair(code, line[3] == ' ');
}

// The address the user's service is at, as every client of it reads it.
struct Address {
    bool unixSocket = true;
    std::string path;  // a unix socket's
    std::string host;  // an inet socket's
    int port = 0;
    std::string failure;
};

Address ServiceAddress() {
    Address address;
    char* error = nullptr;
    SPDConnectionAddress* found = spd_get_default_address(&error);
    if (!found) {
        address.failure = error ? error : "The speech service's address could not be found.";
        std::free(error);
        return address;
    }
    address.unixSocket = found->method == SPD_METHOD_UNIX_SOCKET;
    if (found->unix_socket_name) address.path = found->unix_socket_name;
    if (found->inet_socket_host) address.host = found->inet_socket_host;
    address.port = found->inet_socket_port;
    SPDConnectionAddress__free(found);
    return address;
}

// A connected socket to the service, or -1 with the reason.
int Connect(const Address& address, std::string& failure) {
    if (address.unixSocket) {
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        if (address.path.empty() || address.path.size() >= sizeof where.sun_path) {
            failure = "The speech service's socket path is not usable: " + address.path;
            return -1;
        }
        std::memcpy(where.sun_path, address.path.data(), address.path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0) return fd;
        failure = "Can't connect to unix socket " + address.path + ": " + std::strerror(errno) + ".";
        if (fd >= 0) ::close(fd);
        return -1;
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(address.port);
    if (const int error = ::getaddrinfo(address.host.c_str(), port.c_str(), &hints, &found); error != 0) {
        failure = "Can't find " + address.host + ": " + ::gai_strerror(error) + ".";
        return -1;
    }
    int fd = -1;
    for (addrinfo* at = found; at && fd < 0; at = at->ai_next) {
        fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (fd >= 0 && ::connect(fd, at->ai_addr, at->ai_addrlen) != 0) {
            failure = "Can't connect to " + address.host + ":" + port + ": " + std::strerror(errno) + ".";
            ::close(std::exchange(fd, -1));
        }
    }
    ::freeaddrinfo(found);
    return fd;
}

// Starts the user's service at that address, as its client library would
// (the command SPEECHD_CMD names, else speech-dispatcher, which does not
// start when its setup says not to), and waits until it is up or has said
// why not. Nothing is started for a service on another machine.
bool StartService(const Address& address, std::string& failure) {
    if (!address.unixSocket && address.host != "localhost" && address.host != "127.0.0.1") return false;
    const char* named = std::getenv("SPEECHD_CMD");
    std::vector<std::string> words = {named && *named ? named : "speech-dispatcher", "--spawn",
                                      "--communication-method"};
    if (address.unixSocket)
        words.insert(words.end(), {"unix_socket", "--socket-path", address.path});
    else
        words.insert(words.end(), {"inet_socket", "--port", std::to_string(address.port)});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The service outlives us: it keeps none of our files open (a pipe
    // someone waits on to end would never end), and blocks none of the
    // signals the speech thread happens to.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    pid_t ended = -1;
    if (spawned == 0)
        do ended = ::waitpid(child, &status, 0);
        while (ended < 0 && errno == EINTR);
    if (spawned != 0 || ended != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        failure += " Starting it there failed.";
        return false;
    }
    return true;
}

class ServiceEngine : public SpeechEngine {
public:
    ServiceEngine() = default;
    ServiceEngine(const ServiceEngine&) = delete;
    ServiceEngine& operator=(const ServiceEngine&) = delete;

    ~ServiceEngine() override {
        if (socket_ < 0) return;
        // The phrase in hand is not left to go on after us; neither its
        // answer nor the phrase's end is told any more.
        quiet_ = true;
        // Only if it goes at once: a service that reads nothing more must
        // not keep us here.
        Send("CANCEL SELF\r\n", MSG_DONTWAIT);
        // A reader waiting in recv wakes only when the socket is shut down.
        ::shutdown(socket_, SHUT_RDWR);
        if (reader_.joinable()) reader_.join();
        ::close(socket_);
    }

    std::string Open(Report report) override {
        report_ = std::move(report);
        const Address address = ServiceAddress();
        if (!address.failure.empty()) return address.failure;
        std::string failure;
        socket_ = Connect(address, failure);
        if (socket_ < 0 && StartService(address, failure)) socket_ = Connect(address, failure);
        if (socket_ < 0) return failure;
        reader_ = std::thread([this] { Read(); });
        const char* user = std::getenv("USER");
        const std::string name = std::string(user && *user ? user : "user") + ":velluna:main";
        if (!Asked("SET SELF CLIENT_NAME \"" + name + "\"\r\n", 2))
            return Broken() ? "The speech service closed the connection while it was being made."
                            : "The speech service did not take the calculator as its client.";
        for (const char* told : {"BEGIN", "END", "CANCEL"})
            if (!Asked(std::string("SET SELF NOTIFICATION ") + told + " on\r\n", 2))
                return "The speech service would not tell when it speaks.";
        return {};
    }

    bool Say(const std::string& phrase) override {
        begun_ = false;
        // One line of text; a line that starts with a dot has it doubled, so
        // that it is never taken for the end of the text.
        std::string text = phrase;
        for (char& c : text)
            if (c == '\r' || c == '\n') c = ' ';
        if (!text.empty() && text[0] == '.') text.insert(0, 1, '.');
        return Asked("SPEAK\r\n", 2, 230) && Asked(text + "\r\n.\r\n", 2, 225);
    }

    bool Broken() override { return broken_; }

private:
    // Sends a request; false when the connection is gone. Never raises the
    // signal that a write to a closed socket would, whose default ends the
    // process. It is spared here, at the only writes that can meet a peer
    // gone away, rather than for the whole process: Qt's own sockets never
    // raise it, and the programs the calculator starts inherit nothing.
    bool Send(const std::string& request, int flags = 0) {
        for (size_t sent = 0; sent < request.size();) {
            const ssize_t n = ::send(socket_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL | flags);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // Sends a request and waits for its answer: true when the service
    // answered it with a code in the hundreds `kind` (and `code` exactly,
    // when given).
    bool Asked(const std::string& request, int kind, int code = 0) {
        {
            std::lock_guard lock(mutex_);
            if (broken_) return false;
            asking_ = true;
        }
        const bool sent = Send(request);
        std::unique_lock lock(mutex_);
        answered_.wait(lock, [&] { return !sent || answer_ || broken_; });
        asking_ = false;
        const std::optional<Answer> answer = std::exchange(answer_, std::nullopt);
        return answer && answer->code / 100 == kind && (code == 0 || answer->code == code);
    }

    // On a thread of the engine's own: reads the service's answers, hands
    // them to the request that waits, and tells of the phrases' beginnings
    // and ends as they come. Whatever is not the protocol (a line that is no
    // answer's, an answer that nobody asked for, a line longer than any
    // answer or left unfinished) ends the connection as a close does: what
    // follows it cannot be trusted.
    void Read() {
        std::string pending;
        Answer answer;
        char buffer[4096];
        bool sound = true;
        // When the line now unfinished began.
        std::chrono::steady_clock::time_point unfinishedSince;
        while (sound) {
            if (!pending.empty() && !MoreBy(unfinishedSince + std::chrono::milliseconds(kLineWithinMs))) break;
            const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (pending.empty()) unfinishedSince = std::chrono::steady_clock::now();
            pending.append(buffer, static_cast<size_t>(n));
            for (size_t end; sound && (end = pending.find("\r\n")) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                const auto code = CodeOf(line);
                sound = code && (answer.lines.empty() || answer.code == code->first);
                if (!sound) break;
                answer.code = code->first;
                answer.lines.push_back(line);
                if (code->second) sound = Take(std::exchange(answer, {}));
                sound = sound && answer.lines.size() < kMaxLines;
                if (!pending.empty()) unfinishedSince = std::chrono::steady_clock::now();
            }
            sound = sound && pending.size() <= kMaxLine;
        }
        std::lock_guard lock(mutex_);
        broken_ = true;
        answered_.notify_all();
    }

    // Whether the service sends more before `deadline`.
    bool MoreBy(std::chrono::steady_clock::time_point deadline) const {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd more{socket_, POLLIN, 0};
            const int ready = ::poll(&more, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0)));
            if (ready > 0) return true;
            if (ready == 0 || errno != EINTR) return false;
        }
    }

    // Whether the answer made sense where it came.
    bool Take(Answer answer) {
        if (quiet_) return true;
        if (answer.code / 100 != 7) {
            std::lock_guard lock(mutex_);
            if (!asking_ || answer_) return false;
            answer_ = std::move(answer);
            answered_.notify_all();
            return true;
        }
        switch (answer.code) {
        case 701:  // begun; the queue waits for it before it counts an end.
            // The service's threads may tell the end first: a phrase told
            // ended has begun.
            if (!begun_.exchange(true)) report_(State::Speaking, {});
            break;
        case 702:  // ended
        case 703:  // thrown out (another program's message to the service)
            // Ended without having begun, as a phrase thrown out before its
            // turn is: still a phrase done.
            if (!begun_.exchange(true)) report_(State::Speaking, {});
            report_(State::Ready, {});
            break;
        default:
            break;
        }
        return true;
    }

    int socket_ = -1;
    std::thread reader_;
    Report report_;
    std::atomic<bool> begun_ = false;
    std::atomic<bool> broken_ = false;
    std::atomic<bool> quiet_ = false;  // going: nothing more is told
    std::mutex mutex_;
    std::condition_variable answered_;
    bool asking_ = false;  // a request waits for its answer
    std::optional<Answer> answer_;
};

}  // namespace

SpeechEngineMaker SpeechService() {
    return [] { return std::make_unique<ServiceEngine>(); };
}
