#pragma once
// The eight sounds, synthesised by our generator at build time and embedded
// as WAV resources. Each is opened on its first use and kept; a machine
// without an audio output stays silent without blocking or complaining.

#include <QString>
#include <QStringList>
#include <cstdint>

class QSoundEffect;

namespace SoundBank {

// "Click", "ClickUp", "Error", "Glass", "RunStop", "StaplerDown", "Swift",
// "TypeReturn".
QStringList Names();
// Where the sound's WAV lies among the resources (":/sounds/Click.wav").
QString ResourcePath(const QString& name);

// Whether any audio output is there to play on.
bool AudioAvailable();

// Plays a sound by name at a volume of 0..100 (held to that range). Unknown
// names and a machine without audio play nothing.
void Play(const QString& name, int64_t volume);

// The kept sound of that name: opened once per run, nullptr when it
// could not be (or there is no audio to open it for).
QSoundEffect* Effect(const QString& name);

}  // namespace SoundBank
