#include "resources/SoundBank.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <canberra.h>
#include <charconv>
#include <clocale>
#include <cmath>

#include "engine/GlobalVariables.h"
#include "persistence/SafeFile.h"
#include "resources/RunKeeper.h"

namespace SoundBank {

namespace {

// Our sounds are a few tens of KB; a file much larger in a sound's place is
// not ours.
constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

struct Sound {
    QByteArray file;     // where the server reads it from
    QByteArray eventId;  // the name the server keeps it under
};

// The run's one connection to the sound server, with the sounds it has been
// given. It goes with the run, before the application object: closing it
// waits for the sound system's thread, which calls back into us.
struct Bank {
    ca_context* context = nullptr;
    bool tried = false;
    QHash<QString, Sound> sounds;

    Bank() = default;
    Bank(const Bank&) = delete;
    Bank& operator=(const Bank&) = delete;
    ~Bank() {
        // Sounds still playing are told that they were cut off.
        if (context) ca_context_destroy(context);
    }
};

QByteArray Embedded(const QString& name) {
    QFile file(ResourcePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The server keeps a sample under its name for as long as it runs, beyond
// this run: a name of its own for every version of a sound, so that a
// changed sound is never heard as the one kept from before.
QByteArray EventId(const QString& name, const QByteArray& bytes) {
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12);
    return "velluna-" + name.toLower().toLatin1() + '-' + digest;
}

void Played(ca_context*, uint32_t, int error, void* userdata) {
    auto* finished = static_cast<Finished*>(userdata);
    (*finished)(error == CA_SUCCESS);
    delete finished;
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

// This run's bank, its connection tried.
Bank& Prepared() {
    Bank& bank = RunKeeper::Get<Bank>();
    if (bank.tried) return bank;
    bank.tried = true;

    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) return bank;
    const std::string name = Global_Variables::appName;
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, name.c_str(), CA_PROP_APPLICATION_ID,
                            "example.zaviksoftware.Velluna", nullptr);
    if (ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        return bank;
    }
    bank.context = context;
    for (const QString& sound : Names()) {
        const QString path = FilePath(sound);
        const QByteArray bytes = Embedded(sound);
        // A sound that cannot be put in place stays silent; the others play.
        if (path.isEmpty() || bytes.isEmpty() || !SafeFile::PutInPlace(path, bytes, kMaxBytes).isEmpty()) continue;
        Sound kept{QFile::encodeName(path), EventId(sound, bytes)};
        // Handed to the server now, while the file is the one just checked;
        // from then on a play reads no file.
        ca_context_cache(context, CA_PROP_EVENT_ID, kept.eventId.constData(), CA_PROP_MEDIA_FILENAME,
                         kept.file.constData(), nullptr);
        bank.sounds.insert(sound, kept);
    }
    return bank;
}

}  // namespace

void Prepare() { Prepared(); }

bool Available() { return RunKeeper::Get<Bank>().context != nullptr; }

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
    const auto sound = bank.sounds.constFind(name);
    if (!bank.context || sound == bank.sounds.constEnd()) return false;

    ca_proplist* props = nullptr;
    if (ca_proplist_create(&props) != CA_SUCCESS) return false;
    const std::string db = VolumeDb(volume, std::localeconv()->decimal_point);
    ca_proplist_sets(props, CA_PROP_EVENT_ID, sound->eventId.constData());
    ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, sound->file.constData());
    ca_proplist_sets(props, CA_PROP_CANBERRA_CACHE_CONTROL, "permanent");
    ca_proplist_sets(props, CA_PROP_CANBERRA_VOLUME, db.c_str());
    auto* told = finished ? new Finished(std::move(finished)) : nullptr;
    const int result = ca_context_play_full(bank.context, 0, props, told ? Played : nullptr, told);
    ca_proplist_destroy(props);
    // A play that fails at once is never called back.
    if (result != CA_SUCCESS) delete told;
    return result == CA_SUCCESS;
}

}  // namespace SoundBank
