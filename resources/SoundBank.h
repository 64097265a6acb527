#pragma once
// The eight sounds, synthesised by our generator at build time and embedded
// as WAV resources, played through the desktop's event sounds (libcanberra).
// The sound server keeps each sample once it has been given it, so a play
// costs a message to the server and never waits for a file or for the sound
// to end. A machine without a sound server stays silent without blocking or
// complaining.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <string>

namespace SoundBank {

// "Click", "ClickUp", "Error", "Glass", "RunStop", "StaplerDown", "Swift",
// "TypeReturn".
QStringList Names();
// Where the sound's WAV lies among the resources (":/sounds/Click.wav").
QString ResourcePath(const QString& name);
// Where the sound server reads it from: "sounds/Click.wav" in the cache
// folder, written there from the resources whenever it is missing or
// differs.
QString FilePath(const QString& name);

// Opens this run's connection to the sound server and hands it the sounds,
// once per run: at the first sound, or earlier once the window is up. Later
// calls return at once, whatever the first found.
void Prepare();
// Whether the sounds can be heard: the connection opened.
bool Available();

// Told on the sound system's own thread whether a sound played to its end.
using Finished = std::function<void(bool played)>;

// Plays a sound by name at a volume of 0..100 (held to that range). Returns
// whether the sound system took it; only then is `finished` called, once.
// Unknown names, a volume of 0 and a machine without sound play nothing.
bool Play(const QString& name, int64_t volume, Finished finished = {});

// The volume in decibels as the sound system reads it: written with the
// decimal point of the C library's locale, which it parses with (a German
// desktop writes "-6,02").
std::string VolumeDb(int64_t volume, const std::string& decimalPoint);

}  // namespace SoundBank
