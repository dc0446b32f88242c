// SPDX-License-Identifier: MIT
#ifndef TAMO_MUSIC_H
#define TAMO_MUSIC_H

#include <string>

struct _Mix_Music;
typedef struct _Mix_Music Mix_Music;

namespace tamo {

// A music stream. Owns its mixer music; empty until a load succeeds. Only one
// music plays at a time; the class remembers which one was started last.
// Not copyable.
class Music {
public:
    Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    virtual ~Music();

    // Frees any held stream, then opens the file; a WAV file the mixer's
    // music reader can't read safely stays empty (see isSoundFileSafe). True
    // when a stream is held.
    bool loadFromFile(const std::string& path);
    void setLoop(bool loop);
    // Starts over with a 100 ms fade-in, for ever when looping, else once,
    // and becomes the current music. An empty music does nothing.
    void play();
    // Fades out over 100 ms if this is the current music; the current music
    // stays this one.
    void stop();
    // True when this is the music started last, whether or not it is still
    // audible.
    bool isPlaying() const;

    // The music most recently started by play; null until the first. Borrowed.
    static Music* current;

private:
    Mix_Music* music; // owned; null while empty
    bool loop;
};

} // namespace tamo

#endif
