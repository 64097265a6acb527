#pragma once
// The key dispatcher: what a press and a release of one of the 39 keys do,
// with the prefix states, operand digits, program entry and held keys. The
// face's key controls and the keyboard field only forward to it; it reaches
// the screen, the speakers and the shell through the engine port.

#include <cstdint>

#include "engine/GlobalVariables.h"

namespace Dispatcher {

// A press of the key with this index (0..38). An index that names no key
// (a keyboard table from a file can carry one) is refused with the error sound.
void kbdDown(int64_t keyIndex);
// The release of that key: held keys finish, the face is redrawn and a
// pending error is shown.
void kbdUp(int64_t keyIndex);

// The display background at a brightness level 0..9 (level 9 is full
// brightness, level 0 the dimmest, which is also the colour of the face
// switched off).
Rgb BrightnessColour(int64_t level);

}  // namespace Dispatcher
