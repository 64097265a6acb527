#pragma once
// Stand-ins for the desktop's services at their worst: a socket that takes
// connections and never answers, and a way between the program and the
// tests' own sound server that a test can hold up, let through or cut, as a
// stalled, resumed or killed server would; and one to the tests' own speech
// service that closes, or garbles an answer, at a chosen point of every
// conversation.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QSocketNotifier>
#include <QRandomGenerator>
#include <QTest>
#include <QString>
#include <cstring>
#include <csignal>
#include <memory>
#include <poll.h>
#include <vector>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Whether the test command started this server of its own and saw it
// answer (VELLUNA_TEST_SOUND_SERVER, VELLUNA_TEST_SPEECH_SERVICE). A test
// that needs one skips only when the command says it is not there, as when
// the suites are run by hand; a program that cannot reach one that is there
// fails the test.
inline bool TestServerUp(const char* variable) { return qEnvironmentVariable(variable) == QLatin1String("1"); }
inline constexpr const char* kSoundServerUp = "VELLUNA_TEST_SOUND_SERVER";
inline constexpr const char* kSpeechServiceUp = "VELLUNA_TEST_SPEECH_SERVICE";

// Listens at `path` and never accepts: the kernel takes each connection, and
// nothing ever answers it. Closing it resets what waits, so that a client
// held up on it goes on.
class SilentServer {
public:
    explicit SilentServer(const QString& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd_ < 0 || name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return;
        std::memcpy(address.sun_path, name.constData(), name.size());
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd_, 16) == 0 &&
                     ::fcntl(fd_, F_SETFL, O_NONBLOCK) == 0;
    }
    ~SilentServer() { Close(); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool Listening() const { return listening_; }
    // Whether a client has connected and still waits for an answer: taken
    // from the queue, never answered, and not yet given up on by the client.
    bool CallerWaiting() {
        TakeCallers();
        for (int caller : callers_) {
            pollfd end{caller, POLLRDHUP, 0};
            if (::poll(&end, 1, 0) == 0) return true;
        }
        return false;
    }
    // Whether a client has ever connected.
    bool Called() {
        TakeCallers();
        return !callers_.empty();
    }
    void Close() {
        for (int caller : callers_) ::close(caller);
        callers_.clear();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    void TakeCallers() {
        for (int caller; fd_ >= 0 && (caller = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;)
            callers_.push_back(caller);
    }

    int fd_ = -1;
    bool listening_ = false;
    std::vector<int> callers_;
};

// Listens at a path of its own and passes every connection on to the
// server at `upstream`, byte for byte, while it flows. Held, it keeps what
// either side sends until it flows again; cut, it drops every connection
// and stops listening, as a server that died. It works in the test's event
// loop.
class ServerBetween {
public:
    explicit ServerBetween(QString upstream) : upstream_(std::move(upstream)) {}
    ServerBetween(const ServerBetween&) = delete;
    ServerBetween& operator=(const ServerBetween&) = delete;
    ~ServerBetween() { Cut(); }

    bool Listen(const QString& path) {
        QLocalServer::removeServer(path);
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* client = server_.nextPendingConnection()) Join(client);
        });
        return server_.listen(path);
    }
    void Hold() { flowing_ = false; }
    void Flow() {
        flowing_ = true;
        for (Pair& pair : pairs_) Pass(pair);
    }
    void Cut() {
        server_.close();
        for (Pair& pair : pairs_) {
            if (pair.client) pair.client->abort();
            if (pair.server) pair.server->abort();
        }
    }

private:
    struct Pair {
        QPointer<QLocalSocket> client, server;
        QByteArray toServer, toClient;
    };

    void Join(QLocalSocket* client) {
        auto* server = new QLocalSocket(client);
        pairs_.append({client, server, {}, {}});
        const qsizetype at = pairs_.size() - 1;
        const auto read = [this, at] {
            Pair& pair = pairs_[at];
            if (pair.client) pair.toServer += pair.client->readAll();
            if (pair.server) pair.toClient += pair.server->readAll();
            Pass(pair);
        };
        QObject::connect(client, &QLocalSocket::readyRead, read);
        QObject::connect(server, &QLocalSocket::readyRead, read);
        QObject::connect(server, &QLocalSocket::connected, read);
        // One side gone takes the other with it, as the server's end would.
        QObject::connect(client, &QLocalSocket::disconnected, server, &QLocalSocket::abort);
        QObject::connect(server, &QLocalSocket::disconnected, client, &QLocalSocket::disconnectFromServer);
        server->connectToServer(upstream_);
    }

    void Pass(Pair& pair) {
        if (!flowing_ || !pair.client || !pair.server) return;
        if (pair.server->state() != QLocalSocket::ConnectedState) return;
        if (!pair.toServer.isEmpty()) pair.server->write(std::exchange(pair.toServer, {}));
        if (!pair.toClient.isEmpty()) pair.client->write(std::exchange(pair.toClient, {}));
    }

    QString upstream_;
    QLocalServer server_;
    QList<Pair> pairs_;
    bool flowing_ = true;
};

// What the way to the speech service below does to the chosen answer of
// each connection.
enum class AnswerFault {
    None,         // passes it, and everything else: a whole conversation, counted
    Cut,          // passes it, then closes both sides at once; before the first, closes at the first line sent
    NoLineEnd,    // passes it without its line end
    Garbage,      // sends random bytes and a line end in its place
    ServiceError  // sends the service's own kind of failure in its place
};

// Listens at `path` and passes every connection on to the speech service at
// `upstream`, reading what the service sends as answers: a line "NNN text",
// after any lines "NNN-..." of the same answer. Each connection, a new one
// after a cut included, counts its own answers and has the same one spoilt.
// It works in the test's event loop on plain sockets: Qt's own would set the
// whole process to ignore SIGPIPE, which the program must see to for itself.
class AnswersBetween {
public:
    AnswersBetween(const QString& path, QString upstream, AnswerFault fault, int at)
        : upstream_(std::move(upstream)), fault_(fault), at_(at), listening_(Listen(path)) {
        if (!listening_) return;
        accepting_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
        QObject::connect(accepting_.get(), &QSocketNotifier::activated, [this] { Join(); });
    }
    AnswersBetween(const AnswersBetween&) = delete;
    AnswersBetween& operator=(const AnswersBetween&) = delete;
    ~AnswersBetween() { Close(); }

    bool Listening() const { return listening_; }
    // The answers the first connection has passed on, spoilt or not.
    int Answers() const { return pairs_.empty() ? 0 : pairs_.front()->answers; }
    int Connections() const { return static_cast<int>(pairs_.size()); }
    // Stops listening and drops every connection, as a service that died.
    void Close() {
        accepting_.reset();
        if (listener_ >= 0) ::close(std::exchange(listener_, -1));
        for (auto& pair : pairs_) Drop(*pair);
    }

private:
    struct Pair {
        int client = -1, server = -1;
        std::unique_ptr<QSocketNotifier> fromClient, fromServer;
        QByteArray toClient;  // what the service sent, up to a whole answer
        int answers = 0;
    };

    static bool Address(const QString& path, sockaddr_un& address) {
        address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
        std::memcpy(address.sun_path, name.constData(), name.size());
        return true;
    }

    bool Listen(const QString& path) {
        sockaddr_un address;
        if (!Address(path, address) || (listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) < 0) return false;
        ::unlink(address.sun_path);
        return ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener_, 16) == 0;
    }

    void Join() {
        auto pair = std::make_unique<Pair>();
        pair->client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (pair->client < 0) return;
        sockaddr_un address;
        pair->server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        Pair& joined = *pairs_.emplace_back(std::move(pair));
        if (!Address(upstream_, address) || joined.server < 0 ||
            ::connect(joined.server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return Drop(joined);
        joined.fromClient = std::make_unique<QSocketNotifier>(joined.client, QSocketNotifier::Read);
        joined.fromServer = std::make_unique<QSocketNotifier>(joined.server, QSocketNotifier::Read);
        QObject::connect(joined.fromClient.get(), &QSocketNotifier::activated, [this, &joined] { FromClient(joined); });
        QObject::connect(joined.fromServer.get(), &QSocketNotifier::activated, [this, &joined] { FromServer(joined); });
    }

    // One side gone takes the other with it, as the service's end would.
    void FromClient(Pair& pair) {
        char bytes[4096];
        const ssize_t read = ::read(pair.client, bytes, sizeof bytes);
        if (read <= 0 || (fault_ == AnswerFault::Cut && at_ == 0)) return Drop(pair);
        Send(pair.server, QByteArray(bytes, read));
    }

    void FromServer(Pair& pair) {
        char bytes[4096];
        const ssize_t read = ::read(pair.server, bytes, sizeof bytes);
        if (read <= 0) return Drop(pair);
        pair.toClient += QByteArray(bytes, read);
        // Whole answers only, so that the chosen one is spoilt whole.
        for (qsizetype end; (end = AnswerEnd(pair.toClient)) > 0;) {
            const QByteArray answer = pair.toClient.left(end);
            pair.toClient.remove(0, end);
            const bool chosen = ++pair.answers == at_;
            Send(pair.client, chosen ? Spoilt(answer) : answer);
            if (chosen && fault_ == AnswerFault::Cut) return Drop(pair);
        }
    }

    // Where the first complete answer in `text` ends, or 0.
    static qsizetype AnswerEnd(const QByteArray& text) {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        for (qsizetype start = 0, end; (end = text.indexOf('\n', start)) >= 0; start = end + 1)
            if (end - start >= 4 && digit(text[start]) && digit(text[start + 1]) && digit(text[start + 2]) &&
                text[start + 3] == ' ')
                return end + 1;
        return 0;
    }

    QByteArray Spoilt(const QByteArray& answer) const {
        switch (fault_) {
        case AnswerFault::NoLineEnd:
            return answer.left(answer.size() - (answer.endsWith("\r\n") ? 2 : 1));
        case AnswerFault::Garbage: {
            // The same bytes for the same answer, so that a failure can be had again.
            QRandomGenerator random(static_cast<quint32>(at_));
            QByteArray bytes;
            while (bytes.size() < 24)
                if (const char c = static_cast<char>(random.bounded(256)); c != '\n') bytes += c;
            return bytes + "\r\n";
        }
        case AnswerFault::ServiceError:
            return "500 ERR INTERNAL\r\n";
        case AnswerFault::None:
        case AnswerFault::Cut:
            break;
        }
        return answer;
    }

    // Whole: the answers are a few bytes, and the program reads them.
    static void Send(int to, const QByteArray& bytes) {
        for (qsizetype sent = 0, n; sent < bytes.size(); sent += n)
            if ((n = ::send(to, bytes.constData() + sent, bytes.size() - sent, MSG_NOSIGNAL)) <= 0) return;
    }

    // Both sides at once.
    static void Drop(Pair& pair) {
        for (auto* notifier : {pair.fromClient.get(), pair.fromServer.get()})
            if (notifier) notifier->setEnabled(false);
        for (int* end : {&pair.client, &pair.server})
            if (*end >= 0) ::close(std::exchange(*end, -1));
    }

    QString upstream_;
    AnswerFault fault_;
    int at_;
    int listener_ = -1;
    bool listening_;
    std::unique_ptr<QSocketNotifier> accepting_;
    std::vector<std::unique_ptr<Pair>> pairs_;
};

// A speech service of the test's own, speech-dispatcher as the test command
// starts it, in `folder`: stopped (voices and all, as a kill would) and
// started again at the same address as the test wants.
class OwnSpeechService {
public:
    explicit OwnSpeechService(QString folder) : folder_(std::move(folder)) {}
    OwnSpeechService(const OwnSpeechService&) = delete;
    OwnSpeechService& operator=(const OwnSpeechService&) = delete;
    ~OwnSpeechService() { Stop(); }

    QByteArray Address() const { return "unix_socket:" + QFile::encodeName(Socket()); }

    // Whether it came up and takes connections, within `guardMs`.
    bool Start(int guardMs) {
        QDir().mkpath(folder_ + QStringLiteral("/log"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            env.insert(QLatin1String(name), folder_);
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder_ + QStringLiteral("/data"));
        env.remove(QStringLiteral("DISPLAY"));
        process_.setProcessEnvironment(env);
        // A group of its own, so that its voices go with it.
        process_.setChildProcessModifier([] { ::setsid(); });
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(QStringLiteral("speech-dispatcher"),
                       {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                        QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                        QStringLiteral("--socket-path"), Socket(), QStringLiteral("--pid-file"),
                        folder_ + QStringLiteral("/pid"), QStringLiteral("--log-dir"), folder_ + QStringLiteral("/log")});
        return process_.waitForStarted(guardMs) && QTest::qWaitFor([this] { return QFile::exists(Socket()); }, guardMs);
    }

    // Ends it as a user's kill would, with its voices.
    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        const pid_t group = static_cast<pid_t>(process_.processId());
        ::kill(-group, SIGKILL);
        process_.waitForFinished(30000);
        QFile::remove(Socket());
    }

private:
    QString Socket() const { return folder_ + QStringLiteral("/socket"); }

    QString folder_;
    QProcess process_;
};
