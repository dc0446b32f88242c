// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_SOUNDEFFECTS_H
#define SOUNDGEN_SOUNDEFFECTS_H

#include "Signal.h"

// The game's sound effects, each short and starting from silence. Levels and
// edge fades are left to the caller.
namespace soundgen {

Signal switchSound(); // a mechanical clack
Signal clickSound();  // a soft tick of the user interface
Signal backSound();   // a truck's reversing beeps
Signal driveSound();  // an engine pulling away
Signal crateSound();  // a wooden thud
Signal pointSound();  // a bright rising chime
Signal lifeSound();   // a low buzz
Signal failSound();   // a descending phrase
Signal winSound();    // a short fanfare

} // namespace soundgen

#endif
