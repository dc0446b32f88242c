// SPDX-License-Identifier: MIT
#ifndef TESTS_SCENES_FRONTENDHELPERS_H
#define TESTS_SCENES_FRONTENDHELPERS_H

#include "FixtureMedia.h"
#include "SceneDriver.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The scene names of the change-scene messages waiting on the application
// channel, oldest first; "quit" stands for a quit message. Takes them off.
inline std::vector<std::string> postedChanges() {
    std::vector<std::string> names;
    for (const tamo::Message& m : SceneDriver::drain(tamo::CHANNEL_APPLICATION)) {
        if (m.getKind() == tamo::MESSAGE_CHANGE_SCENE) {
            names.push_back(m.getName());
        } else if (m.getKind() == tamo::MESSAGE_QUIT) {
            names.push_back("quit");
        }
    }
    return names;
}

// Clicks started and not finished; the fixture's click lasts far longer
// than any test, and every play takes a mixer channel of its own.
inline int clicksPlayed() {
    return Mix_Playing(-1);
}

// Closes the window (and with it the audio device) at the end of a test.
// Left open, SDL's audio thread may still call into the sound libraries
// while the process unloads them on exit, which crashes now and then.
class ClosesWindowAtEnd : public ::testing::Test {
protected:
    ~ClosesWindowAtEnd() override { tamo::Application::getInstance()->getWindow().close(); }
};

// A window, the fixture media as working directory, and a driver.
class FrontEndTest : public ClosesWindowAtEnd {
protected:
    FrontEndTest() : driver(), media(std::make_unique<FixtureMedia>()) {}

    // One tick with nothing held, then one tick with the flags held (they
    // stay held). What the press posted is still waiting afterwards.
    void press(uint16_t flags) {
        driver.release();
        driver.tick();
        driver.hold(flags);
        driver.tick();
    }
    FixtureMedia::Colour pixel(int x, int y) {
        return FixtureMedia::pixel(driver.app->getWindow().getScreen(), x, y);
    }

    SceneDriver driver;
    std::unique_ptr<FixtureMedia> media;
};

#endif
