#include "resources/SoundBank.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>

namespace SoundBank {

namespace {
struct Kept {
    QSoundEffect* effect = nullptr;
    bool tried = false;
};
QHash<QString, Kept>& Bank() {
    static QHash<QString, Kept> bank;
    return bank;
}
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
    Kept& kept = Bank()[name];
    if (kept.tried) return kept.effect;
    if (!AudioAvailable()) return nullptr;  // try again once a device is there
    kept.tried = true;
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl(QStringLiteral("qrc") + ResourcePath(name)));
    kept.effect = effect;
    return effect;
}

void Play(const QString& name, int64_t volume) {
    QSoundEffect* effect = Effect(name);
    if (!effect) return;
    effect->setVolume(static_cast<float>(std::clamp<int64_t>(volume, 0, 100)) / 100.0f);
    // A loading sound starts as soon as it is loaded.
    effect->play();
}

}  // namespace SoundBank
