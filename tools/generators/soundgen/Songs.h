// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_SONGS_H
#define SOUNDGEN_SONGS_H

#include "Signal.h"

// The three music loops, each a whole number of bars and already folded so
// that its last sample runs on into its first. Levels are left to the caller.
namespace soundgen {

Signal menuSong();     // cheerful, 120 BPM
Signal gameSong();     // driving, 130 BPM, several sections
Signal gameOverSong(); // slow and wistful, 80 BPM

} // namespace soundgen

#endif
