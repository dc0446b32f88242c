// SPDX-License-Identifier: MIT
#include "Music.h"

#include "SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace tamo {

// Plays streams through SDL_mixer, with one static pointer, set by play, deciding which object
// stop and isPlaying answer for. A stream that ends by itself leaves the pointer as it was.
Music* Music::current = nullptr;

Music::Music() : music(nullptr), loop(false) {}

Music::~Music() {
    // Without this, current would point at a destroyed object.
    if (current == this) {
        current = nullptr;
    }
    if (music != nullptr) {
        Mix_FreeMusic(music);
    }
}

bool Music::loadFromFile(const std::string& path) {
    if (music != nullptr) {
        Mix_FreeMusic(music);
        music = nullptr;
    }
    // A WAV the mixer's music reader would crash on stays empty.
    if (isSoundFileSafe(path)) {
        music = Mix_LoadMUS(path.c_str());
    }
    return music != nullptr;
}

void Music::setLoop(bool value) {
    loop = value;
}

void Music::play() {
    if (music == nullptr) {
        return;
    }
    Mix_FadeInMusic(music, loop ? -1 : 1, 100);
    current = this;
}

void Music::stop() {
    // The mixer fades whatever is playing, so another object's music must not be stopped from
    // here.
    if (current == this) {
        Mix_FadeOutMusic(100);
    }
}

bool Music::isPlaying() const {
    return current == this;
}

} // namespace tamo
