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
    // The mixer crashes on a WAV whose sizes lie; such a file stays empty.
    SDL_RWops* file = isSoundFileSafe(path) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    if (file != nullptr) {
        chunk = Mix_LoadWAV_RW(file, 1);
    }
    return chunk != nullptr;
}

Mix_Chunk* SoundBuffer::getChunk() const {
    return chunk;
}

} // namespace tamo
