// SPDX-License-Identifier: MIT
#include "Animation.h"
#include "Image.h"

#include <gtest/gtest.h>
#include <string>

using namespace tamo;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    Image a, b, c;

    // Images are told apart by address alone; a null or foreign one gives '?'.
    char name(const Animation& anim) const {
        const Image* i = anim.getImage();
        return i == &a ? 'A' : i == &b ? 'B' : i == &c ? 'C' : '?';
    }

    // The picture shown after each tick, with '.' once it has stopped.
    std::string run(Animation& anim, int ticks) {
        std::string shown;
        for (int i = 0; i < ticks; ++i) {
            anim.update();
            // Asked after the update, so the tick that ends the animation already gives '.',
            // although its last picture is still set.
            shown += anim.isPlaying() ? name(anim) : '.';
        }
        return shown;
    }

    void fill(Animation& anim) {
        anim.addFrame(&a);
        anim.addFrame(&b);
        anim.addFrame(&c);
    }
};

} // namespace

TEST_F(AnimationTest, stepsThroughFramesAtItsSpeed) {
    // The strings fit a position that grows by speed and is rounded down: at 0.5 it goes 0.5, 1,
    // 1.5, 2, 2.5, 3, which shows A, B, B, C, C and then the end.
    const struct {
        float speed;
        bool loop;
        int ticks;
        const char* shown;
    } cases[] = {
        {1.0f, false, 4, "BC.."},
        {1.0f, true, 7, "BCABCAB"},
        {0.5f, false, 7, "ABBCC.."},
        {2.0f, false, 3, "C.."},
    };
    for (const auto& k : cases) {
        Animation anim;
        fill(anim);
        anim.setSpeed(k.speed);
        anim.setLoop(k.loop);
        anim.play();
        EXPECT_EQ(run(anim, k.ticks), k.shown) << "speed " << k.speed << " loop " << k.loop;
    }
}

TEST_F(AnimationTest, finishedStaysOnLastFrameAndPlayRewinds) {
    Animation anim;
    fill(anim);
    anim.play();
    // With speed and loop left at their defaults, the ticks give B, C and the end.
    run(anim, 3);
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_EQ(name(anim), 'C');
    anim.play();
    EXPECT_EQ(run(anim, 1), "B");
}

TEST_F(AnimationTest, pauseResumesAndStopRewinds) {
    Animation anim;
    fill(anim);
    anim.setLoop(true);
    anim.play();
    run(anim, 1);
    anim.pause();
    // Updates while paused must not move the position, or the play below would not continue with
    // C.
    EXPECT_EQ(run(anim, 2), "..");
    EXPECT_EQ(name(anim), 'B');
    anim.play();
    EXPECT_EQ(run(anim, 1), "C");
    anim.stop();
    // Stopping leaves the picture alone; the rewind shows only after play and an update, which
    // gives B, the frame after the first.
    EXPECT_EQ(name(anim), 'C');
    anim.play();
    EXPECT_EQ(run(anim, 1), "B");
}

TEST_F(AnimationTest, framesAndFirstImage) {
    Animation empty;
    // Without frames an update must neither end the animation nor touch a picture, even with
    // looping off.
    empty.play();
    empty.update();
    EXPECT_TRUE(empty.isPlaying());
    EXPECT_EQ(empty.getImage(), nullptr);

    // The constructor's image counts as the first frame, and it is available before play or
    // update.
    Animation constructed(&a);
    constructed.addFrame(&b);
    EXPECT_EQ(name(constructed), 'A');

    Animation added;
    added.addFrame(&c);
    EXPECT_EQ(name(added), 'C');
}
