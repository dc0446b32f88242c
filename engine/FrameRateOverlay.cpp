// SPDX-License-Identifier: MIT
#include "FrameRateOverlay.h"

#include "Text.h"

namespace tamo {

// Keeps an exponentially smoothed rate, fed by the gaps between the times given to update, and
// shows it through draw as a whole number.
FrameRateOverlay::FrameRateOverlay() : first(true), lastTime(0.0), fps(0.0f) {}

FrameRateOverlay::~FrameRateOverlay() {}

void FrameRateOverlay::update(double now) {
    if (first) {
        lastTime = now - 0.01;
        first = false;
    }
    if (now > lastTime) {
        // Moves the estimate a twentieth of the way to this gap's rate: from 0, a first gap of
        // 0.01 s gives 0.05 * 100 = 5.
        fps = 0.95f * fps + 0.05f * static_cast<float>(1.0 / (now - lastTime));
    }
    lastTime = now;
}

void FrameRateOverlay::draw(bool show) {
    if (!show) {
        return;
    }
    if (!overlay) {
        overlay.reset(new Text("", 0.0f, 0.0f, TEXT_SMALL));
    }
    overlay->setString("FPS: " + std::to_string(static_cast<int>(fps)));
    overlay->draw();
}

float FrameRateOverlay::getFps() const {
    return fps;
}

} // namespace tamo
