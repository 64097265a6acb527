#pragma once
// The system's font configuration, read early. Before Qt can draw its first
// letter, fontconfig reads its configuration and font caches: as long again
// as making the application object. Begun on a thread of its own first thing
// in main, it is ready by the time the face needs a font.

namespace FontWarmUp {

// Starts reading the font configuration on a thread of its own. Call it
// before the application object exists; a second call does nothing.
void Begin();

// Waits for Begin's thread, if there is one, and has Qt list the fonts. Needs
// the application object; later calls return at once.
// Everything that draws text before the first paint calls it first, so that
// Qt never reads the configuration a second time beside the thread.
void Finish();

}  // namespace FontWarmUp
