// SPDX-License-Identifier: MIT
#ifndef SOUNDGEN_DRUMS_H
#define SOUNDGEN_DRUMS_H

#include "Signal.h"

#include <cstdint>

// The drum kit of the music: one hit each, at full volume, starting and ending
// at zero. The seed picks the noise, so equal seeds give equal hits.
namespace soundgen {

Signal kickDrum(std::uint32_t seed);
Signal snareDrum(std::uint32_t seed);
// closed is a short tick, open rings on for a beat's fraction.
Signal hiHat(std::uint32_t seed, bool open);

} // namespace soundgen

#endif
