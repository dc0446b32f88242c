// SPDX-License-Identifier: MIT
#include "SoundBuffer.h"

#include "SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace tamo {

SoundBuffer::SoundBuffer() : chunk(nullptr) {}

SoundBuffer::~SoundBuffer() {
    if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
    }
}

bool SoundBuffer::loadFromFile(const std::string& path) {
    if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    // A WAV the mixer would crash on, or one that would cost too much once
    // decoded, stays empty.
    SDL_RWops* file = isSoundEffectSafe(path) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    if (file != nullptr) {
        chunk = Mix_LoadWAV_RW(file, 1);
    }
    return chunk != nullptr;
}

Mix_Chunk* SoundBuffer::getChunk() const {
    return chunk;
}

} // namespace tamo
