// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_WAVWRITER_H
#define SOUNDGEN_WAVWRITER_H

#include "Signal.h"

#include <string>

namespace soundgen {

// Writes a RIFF/WAVE file of 16-bit little-endian PCM, mono, SAMPLE_RATE Hz,
// the format the game's mixer is opened with. Samples beyond +-1 are clipped.
// Returns false when the file cannot be written.
bool writeWav(const std::string& path, const Signal& signal);

} // namespace soundgen

#endif
