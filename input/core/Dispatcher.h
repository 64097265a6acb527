#pragma once
// The key dispatcher: what a press and a release of one of the 39 keys do,
// with the prefix states, operand digits, program entry and held keys. The
// face's key controls and the keyboard field only forward to it.

#include <cstdint>

namespace Dispatcher {

void kbdDown(int64_t keyIndex);
void kbdUp(int64_t keyIndex);

}  // namespace Dispatcher
