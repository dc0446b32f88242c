// SPDX-License-Identifier: MIT
#ifndef TAMO_SOUNDFILECHECK_H
#define TAMO_SOUNDFILECHECK_H

#include <string>

namespace tamo {

// The rates a sound or music may have: what real recordings use. Far below,
// the mixer's conversion to the output rate multiplies a file many times
// over in memory.
const unsigned MIN_SOUND_RATE = 8000;
const unsigned MAX_SOUND_RATE = 48000;
// The longest sound effect: the mixer decodes and converts each effect whole
// at start, so its length is what it costs (the game's are under two
// seconds; music is streamed and has no such bound).
const double MAX_EFFECT_SECONDS = 30.0;

// Whether a music file may be handed to the mixer. Only the layout that the
// mixer's WAV music reader handles safely passes: "RIFF", a size that
// covers the form type and fits in the file, "WAVE"; then, from the first
// chunk on, any "fact" and "LIST" chunks, then "fmt " (the mixer takes the
// first chunk of another name as its format, and frees it twice when that
// is not "fmt "), at least 16 bytes of uncompressed PCM, 8 or 16 bits, mono
// or stereo, a rate within the bounds above; then chunks up to "data".
// Every chunk up to the data must have an even size (the mixer skips no pad
// byte) and end within the RIFF size; the data may be odd and the last to
// lack its pad byte, and what follows it is never read. Anything else (an
// AIFF, a "JUNK" or "bext" chunk before the format, a format of 14 bytes)
// is refused, as is a file that is not a regular one (a FIFO would block
// the open, a device might never end). Needs no SDL.
bool isSoundFileSafe(const std::string& path);

// The same for a sound effect, which must also be no longer than
// MAX_EFFECT_SECONDS.
bool isSoundEffectSafe(const std::string& path);

} // namespace tamo

#endif
