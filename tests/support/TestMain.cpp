#include <cstdlib>
#include <gtest/gtest.h>

// Every test program runs headless: no display and no sound card are needed,
// whoever starts it. A caller's own choice of drivers is kept.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
