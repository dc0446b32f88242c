// SPDX-License-Identifier: MIT
#include "Sound.h"

#include "SoundBuffer.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace tamo {

// Binds a borrowed buffer and hands its chunk to the mixer on request.
Sound::Sound() : buffer(nullptr) {}

Sound::Sound(SoundBuffer* buffer) : buffer(buffer) {}

Sound::~Sound() {}

void Sound::play() {
    if (buffer == nullptr || buffer->getChunk() == nullptr) {
        return;
    }
    // Zero loops means a single playing; the last -1 sets no time limit.
    Mix_PlayChannelTimed(-1, buffer->getChunk(), 0, -1);
}

} // namespace tamo
