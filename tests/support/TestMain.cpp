// SPDX-License-Identifier: MIT
#include "Application.h"
#include "Environment.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// SDL's audio thread keeps running until the audio device is closed; if the
// process ends with it open, the thread can fire while the libraries are
// being unloaded. Close the window, and with it the audio, after the tests.
class CloseWindowAtExit : public ::testing::Environment {
public:
    void TearDown() override { tamo::Application::getInstance()->getWindow().close(); }
};

} // namespace

// Every test program runs headless: no display and no sound card are needed,
// whoever starts it. A caller's own choice of drivers is kept.
int main(int argc, char** argv) {
    tamo::setEnvironmentDefault("SDL_VIDEODRIVER", "dummy");
    tamo::setEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new CloseWindowAtExit());
    return RUN_ALL_TESTS();
}
