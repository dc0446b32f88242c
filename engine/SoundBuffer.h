// SPDX-License-Identifier: MIT
#ifndef TAMO_SOUNDBUFFER_H
#define TAMO_SOUNDBUFFER_H

#include <string>

struct Mix_Chunk;

namespace tamo {

// A decoded sound sample. Owns its mixer chunk; empty until a load succeeds.
// Not copyable: sounds point at the one handle the ResourceManager keeps.
class SoundBuffer {
public:
    SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;
    virtual ~SoundBuffer();

    // Frees any held chunk, then loads a WAV file; one the mixer can't read
    // safely, or one too long to decode whole, stays empty (see
    // isSoundEffectSafe). Needs the audio device open. True when a chunk is
    // held afterwards.
    bool loadFromFile(const std::string& path);
    // The chunk, or null while empty. Borrowed.
    Mix_Chunk* getChunk() const;

private:
    Mix_Chunk* chunk; // owned; null while empty
};

} // namespace tamo

#endif
