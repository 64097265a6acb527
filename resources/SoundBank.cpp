#include "resources/SoundBank.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <map>
#include <memory>

#include "resources/RunKeeper.h"

namespace SoundBank {

namespace {
struct Kept {
    std::unique_ptr<QSoundEffect> effect;
    bool tried = false;
};
// Opened sounds stay open for the run: a key click must not wait for a file.
struct Bank {
    std::map<QString, Kept> sounds;
};
}  // namespace

QStringList Names() {
    return {QStringLiteral("Click"),   QStringLiteral("ClickUp"),     QStringLiteral("Error"),
            QStringLiteral("Glass"),   QStringLiteral("RunStop"),     QStringLiteral("StaplerDown"),
            QStringLiteral("Swift"),   QStringLiteral("TypeReturn")};
}

QString ResourcePath(const QString& name) { return QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"); }

bool AudioAvailable() { return !QMediaDevices::audioOutputs().isEmpty(); }

QSoundEffect* Effect(const QString& name) {
    if (!Names().contains(name)) return nullptr;
    Kept& kept = RunKeeper::Get<Bank>().sounds[name];
    if (kept.tried) return kept.effect.get();
    if (!AudioAvailable()) return nullptr;  // try again once a device is there
    kept.tried = true;
    kept.effect = std::make_unique<QSoundEffect>();
    kept.effect->setSource(QUrl(QStringLiteral("qrc") + ResourcePath(name)));
    return kept.effect.get();
}

void Play(const QString& name, int64_t volume) {
    QSoundEffect* effect = Effect(name);
    if (!effect) return;
    effect->setVolume(static_cast<float>(std::clamp<int64_t>(volume, 0, 100)) / 100.0f);
    // A loading sound starts as soon as it is loaded.
    effect->play();
}

}  // namespace SoundBank
