// SPDX-License-Identifier: MIT
#ifndef TAMO_ANIMATION_H
#define TAMO_ANIMATION_H

#include "Sprite.h"

#include <vector>

namespace tamo {

// A sprite whose image steps through a list of frames. Every animation
// registers itself with the Application while it exists and is advanced once
// per tick, after the current scene's update, whichever scene owns it; so it
// must stay at one address and is not copyable. Frames are borrowed images.
class Animation : public Sprite {
public:
    Animation();
    explicit Animation(Image* first);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    virtual ~Animation();

    // Appends a frame; the first frame added also becomes the shown image.
    void addFrame(Image* frame);
    void setLoop(bool loop);
    // Frames advanced per tick.
    void setSpeed(float speed);
    // Starts, or resumes; a finished animation starts again from frame 0.
    void play();
    void pause();
    // Rewinds and stops; the shown image stays until the next advance.
    void stop();
    bool isPlaying() const;
    // One tick; called by the Application's loop only.
    void update();

private:
    std::vector<Image*> frames; // not owned, playing order
    bool loop;
    bool playing;
    float speed;  // frames per tick
    float cursor; // position in frames; the whole part is the frame shown
};

} // namespace tamo

#endif
