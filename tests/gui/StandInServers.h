#pragma once
// Stand-ins for the desktop's services at their worst: a socket that takes
// connections and never answers, and a way between the program and the
// tests' own sound server that a test can hold up, let through or cut, as a
// stalled, resumed or killed server would.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QString>
#include <cstring>
#include <csignal>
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
