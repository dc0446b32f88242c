// SPDX-License-Identifier: MIT
#include "Animation.h"

#include "Application.h"

namespace tamo {

// Steps a sprite's image through borrowed frames by adding a speed to a fractional cursor.
// Construction registers the object with the Application, whose tick then calls update, and
// destruction takes it off that list.
Animation::Animation() : loop(false), playing(false), speed(1.0f), cursor(0.0f) {
    Application::getInstance()->addAnimation(this);
}

Animation::Animation(Image* first)
    : Sprite(first), frames(1, first), loop(false), playing(false), speed(1.0f), cursor(0.0f) {
    Application::getInstance()->addAnimation(this);
}

Animation::~Animation() {
    Application::getInstance()->removeAnimation(this);
}

void Animation::addFrame(Image* frame) {
    frames.push_back(frame);
    if (frames.size() == 1) {
        image = frame;
    }
}

void Animation::setLoop(bool value) {
    loop = value;
}

void Animation::setSpeed(float value) {
    speed = value;
}

void Animation::play() {
    playing = true;
    if (cursor >= static_cast<float>(frames.size())) {
        cursor = 0.0f;
    }
}

void Animation::pause() {
    playing = false;
}

void Animation::stop() {
    cursor = 0.0f;
    playing = false;
}

bool Animation::isPlaying() const {
    return playing;
}

void Animation::update() {
    if (!playing) {
        return;
    }
    const float n = static_cast<float>(frames.size());
    // Must come before the wrap loop: with no frames, n is 0 and subtracting it would never end
    // the loop.
    if (frames.empty()) {
        return;
    }
    cursor += speed;
    if (loop) {
        while (cursor >= n) {
            // Subtracting keeps the fraction: with 4 frames, 3.75 + 0.5 wraps to 0.25.
            cursor -= n;
        }
    } else if (cursor >= n) {
        // The cursor stays past the end, which is how play knows to rewind; the last image remains
        // shown.
        playing = false;
        return;
    }
    image = frames[static_cast<size_t>(cursor)];
}

} // namespace tamo
