#include "resources/SoundBank.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <canberra.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/GlobalVariables.h"
#include "persistence/SafeFile.h"
#include "resources/RunKeeper.h"
#include "resources/ServiceThread.h"

namespace SoundBank {

namespace {

using Clock = std::chrono::steady_clock;

// Our sounds are a few tens of KB; a file much larger in a sound's place is
// not ours.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

// A sound as the sound thread sees it: plain text, nothing of Qt's.
struct Sound {
    std::string name;
    std::string file;     // where the sound system reads it from
    std::string eventId;  // the name the server keeps it under
};

struct Request {
    const Sound* sound;
    std::string db;
    Finished finished;
    Clock::time_point asked;
};

// What the run and its sound thread share; the thread wakes for a sound or
// the end.
struct Shared : ServiceThread::Life {
    std::string appName;
    std::vector<Sound> sounds;  // fixed before the thread starts

    std::deque<Request> waiting;
    std::atomic<bool> connected = false;
};

void Tell(const Finished& finished, bool played) {
    if (finished) finished(played);
}

void Played(ca_context*, uint32_t, int error, void* userdata) {
    auto* finished = static_cast<Finished*>(userdata);
    (*finished)(error == CA_SUCCESS);
    delete finished;
}

// Errors that say the connection is gone or never came, rather than
// something about the sound.
bool Disconnected(int error) {
    switch (error) {
    case CA_ERROR_STATE:
    case CA_ERROR_IO:
    case CA_ERROR_NOTAVAILABLE:
    case CA_ERROR_DISCONNECTED:
    case CA_ERROR_DESTROYED:
    case CA_ERROR_NODRIVER:
        return true;
    default:
        return false;
    }
}

// Everything below waits for the server, and runs on the sound thread only.

ca_context* Connect(const Shared& shared) {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) return nullptr;
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, shared.appName.c_str(), CA_PROP_APPLICATION_ID,
                            "example.zaviksoftware.Velluna", nullptr);
    if (ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        return nullptr;
    }
    // Handed to the server now, so that a play reads no file; a new
    // connection may be to a new server, which has none of them.
    for (const Sound& sound : shared.sounds)
        ca_context_cache(context, CA_PROP_EVENT_ID, sound.eventId.c_str(), CA_PROP_MEDIA_FILENAME, sound.file.c_str(),
                         nullptr);
    return context;
}

int PlayOn(ca_context* context, Request& request) {
    ca_proplist* props = nullptr;
    if (ca_proplist_create(&props) != CA_SUCCESS) return CA_ERROR_OOM;
    ca_proplist_sets(props, CA_PROP_EVENT_ID, request.sound->eventId.c_str());
    ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, request.sound->file.c_str());
    ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "permanent");
    ca_proplist_sets(props, CA_PROP_CANBERRA_VOLUME, request.db.c_str());
    auto* told = request.finished ? new Finished(request.finished) : nullptr;
    const int result = ca_context_play_full(context, 0, props, told ? Played : nullptr, told);
    ca_proplist_destroy(props);
    // A play that fails at once is never called back.
    if (result != CA_SUCCESS) delete told;
    return result;
}

void Run(const std::shared_ptr<Shared>& shared) {
    ca_context* context = nullptr;
    Clock::time_point tried;
    const auto connect = [&] {
        tried = Clock::now();
        context = Connect(*shared);
        shared->connected = context != nullptr;
    };
    const auto disconnect = [&] {
        ca_context_destroy(std::exchange(context, nullptr));
        shared->connected = false;
    };
    // Not so often that a server that is gone costs every key an attempt.
    const auto retry = [&] { return Clock::now() - tried >= kRetryEvery; };

    connect();
    for (;;) {
        std::unique_lock lock(shared->mutex);
        shared->work.wait(lock, [&] { return shared->ending || !shared->waiting.empty(); });
        if (shared->ending) break;
        Request request = std::move(shared->waiting.front());
        shared->waiting.pop_front();
        lock.unlock();

        // A connection that failed, or was lost, is made again at a later
        // sound. libcanberra makes its own again when it can; this is for
        // when it cannot, as without a session bus.
        if (!context && retry()) connect();
        if (!context || Clock::now() - request.asked > kLate) {
            Tell(request.finished, false);
            continue;
        }
        int result = PlayOn(context, request);
        if (result != CA_SUCCESS && Disconnected(result)) {
            disconnect();
            if (retry()) {
                connect();
                if (context && Clock::now() - request.asked <= kLate) result = PlayOn(context, request);
            }
        }
        if (result != CA_SUCCESS) Tell(request.finished, false);
    }

    // Sounds still playing are told that they were cut off.
    if (context) disconnect();
    std::unique_lock lock(shared->mutex);
    std::deque<Request> dropped;
    dropped.swap(shared->waiting);
    lock.unlock();
    for (const Request& request : dropped) Tell(request.finished, false);
    shared->Ended();
}

// The run's sounds and their thread. It goes with the run, before the
// application object.
struct Bank {
    bool prepared = false;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
    // Declared last, so that it ends first.
    ServiceThread::Thread thread;
};

QByteArray Embedded(const QString& name) {
    QFile file(ResourcePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The server keeps a sample under its name for as long as it runs, beyond
// this run: a name of its own for every version of a sound, so that a
// changed sound is never heard as the one kept from before.
std::string EventId(const QString& name, const QByteArray& bytes) {
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12);
    return "velluna-" + name.toLower().toStdString() + '-' + digest.toStdString();
}

}  // namespace

QStringList Names() {
    return {QStringLiteral("Click"),   QStringLiteral("ClickUp"),     QStringLiteral("Error"),
            QStringLiteral("Glass"),   QStringLiteral("RunStop"),     QStringLiteral("StaplerDown"),
            QStringLiteral("Swift"),   QStringLiteral("TypeReturn")};
}

QString ResourcePath(const QString& name) { return QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"); }

QString FilePath(const QString& name) {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("sounds/") + name + QStringLiteral(".wav"));
}

namespace {

// This run's bank, its sounds in place and its thread started.
Bank& Prepared() {
    Bank& bank = RunKeeper::Get<Bank>();
    if (bank.prepared) return bank;
    bank.prepared = true;
    bank.shared->appName = Global_Variables::appName;
    for (const QString& name : Names()) {
        const QString path = FilePath(name);
        const QByteArray bytes = Embedded(name);
        // A sound that cannot be put in place stays silent; the others play.
        if (path.isEmpty() || bytes.isEmpty() || !SafeFile::PutInPlace(path, bytes, kMaxBytes).isEmpty()) continue;
        bank.shared->sounds.push_back({name.toStdString(), QFile::encodeName(path).toStdString(), EventId(name, bytes)});
    }
    bank.thread = ServiceThread::Thread(bank.shared, Run);
    return bank;
}

}  // namespace

void Prepare() { Prepared(); }

bool Available() { return RunKeeper::Get<Bank>().shared->connected; }

std::string VolumeDb(int64_t volume, const std::string& decimalPoint) {
    const double db = 20.0 * std::log10(static_cast<double>(std::clamp<int64_t>(volume, 1, 100)) / 100.0);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, db, std::chars_format::fixed, 2).ptr;
    std::string written(text, end);
    if (const auto point = written.find('.'); point != std::string::npos) written.replace(point, 1, decimalPoint);
    return written;
}

bool Play(const QString& name, int64_t volume, Finished finished) {
    if (volume <= 0) return false;
    Bank& bank = Prepared();
    const std::string wanted = name.toStdString();
    const auto& sounds = bank.shared->sounds;
    const auto sound = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == wanted; });
    if (sound == sounds.end()) return false;
    // Read here: the locale belongs to the GUI thread.
    Request request{&*sound, VolumeDb(volume, std::localeconv()->decimal_point), std::move(finished), Clock::now()};
    std::lock_guard lock(bank.shared->mutex);
    // Once the run is ending, nothing would play it or say it did not.
    if (bank.shared->ending || bank.shared->waiting.size() >= kMaxWaiting) return false;
    bank.shared->waiting.push_back(std::move(request));
    bank.shared->work.notify_one();
    return true;
}

}  // namespace SoundBank
