#pragma once
// The eight sounds, synthesised by our generator at build time and embedded
// as WAV resources, played through the desktop's event sounds (libcanberra).
// The sound server keeps each sample once it has been given it, so a play
// costs a message to the server and never waits for a file or for the sound
// to end.
//
// The server's times are not ours: it may stall, restart or be gone. Every
// call into the sound system runs on a thread of the bank's own, so a key
// never waits for the server; a sound that comes too late for its key is
// dropped, and a lost connection is made again at a later sound. A machine
// without a sound server stays silent without blocking or complaining.

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace SoundBank {

// "Click", "ClickUp", "Error", "Glass", "RunStop", "StaplerDown", "Swift",
// "TypeReturn".
QStringList Names();
// Where the sound's WAV lies among the resources (":/sounds/Click.wav").
QString ResourcePath(const QString& name);
// Where the sound system reads it from to hand it to the server:
// "sounds/Click.wav" in the cache folder, written there from the resources
// whenever it is missing or differs.
QString FilePath(const QString& name);

// Puts this run's sounds in place and starts its sound thread, which
// connects to the server and hands it the sounds: once per run, at the
// first sound or earlier once the window is up. Never waits for the server.
void Prepare();
// Whether the sound thread is connected to the server now.
bool Available();

// Told on the sound thread whether a sound played to its end: false when it
// was cut off, failed, or was dropped unplayed.
using Finished = std::function<void(bool played)>;

// Hands a sound, by name, at a volume of 0..100 (held to that range), to the
// sound thread and returns at once. Returns whether it was taken; only then
// is `finished` called, once. Unknown names, a volume of 0 and sounds asked
// for while the thread is already far behind are not taken.
bool Play(const QString& name, int64_t volume, Finished finished = {});

// Sounds queue only behind a stalled server, and are late anyway: beyond
// the press and release of a few keys, a flood of keys meanwhile is not
// kept, and Play refuses more than this many waiting.
inline constexpr size_t kMaxWaiting = 16;
// A sound that has waited this long for the sound thread (a stalled server)
// belongs to a key long gone, and is dropped.
inline constexpr std::chrono::milliseconds kLate{250};
// How often at most a lost connection is tried again.
inline constexpr std::chrono::milliseconds kRetryEvery{2000};

// The volume in decibels as the sound system reads it: written with the
// decimal point of the C library's locale, which it parses with (a German
// desktop writes "-6,02").
std::string VolumeDb(int64_t volume, const std::string& decimalPoint);

}  // namespace SoundBank
