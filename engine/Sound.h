// SPDX-License-Identifier: MIT
#ifndef TAMO_SOUND_H
#define TAMO_SOUND_H

namespace tamo {

class SoundBuffer;

// Plays a SoundBuffer. A plain value: scenes keep one per sound and assign a
// freshly bound one when they enter. The buffer is borrowed and must outlive
// the sound (the ResourceManager keeps every buffer for the whole run).
class Sound {
public:
    Sound();
    explicit Sound(SoundBuffer* buffer);
    virtual ~Sound();

    // Plays the buffer once on the first free mixer channel; nothing when
    // bound to nothing, to an empty buffer, or when every channel is busy.
    void play();
    SoundBuffer* getBuffer() const { return buffer; }

private:
    SoundBuffer* buffer; // not owned; may be null
};

} // namespace tamo

#endif
