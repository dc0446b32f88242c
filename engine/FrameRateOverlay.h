// SPDX-License-Identifier: MIT
#ifndef TAMO_FRAMERATEOVERLAY_H
#define TAMO_FRAMERATEOVERLAY_H

#include <memory>

class Text;

namespace tamo {

// A smoothed count of draw passes per second, shown as "FPS: n" in the small
// font at the top-left corner while joystick button 5 is held. A diagnostic
// no scene knows about.
class FrameRateOverlay {
public:
    FrameRateOverlay();
    FrameRateOverlay(const FrameRateOverlay&) = delete;
    FrameRateOverlay& operator=(const FrameRateOverlay&) = delete;
    virtual ~FrameRateOverlay();

    // One draw pass at a time reading in seconds. The first pass counts as
    // 0.01 s after the one before it; two passes at the same reading leave
    // the estimate alone.
    void update(double now);
    // Draws the text when show is set; its Text is created on first use.
    void draw(bool show);
    float getFps() const;

private:
    bool first;
    double lastTime; // seconds, the previous pass
    float fps;
    std::unique_ptr<Text> overlay;
};

} // namespace tamo

#endif
