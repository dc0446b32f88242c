// SPDX-License-Identifier: MIT
// What the Windows game's start-up (windows/WindowsStart.cpp, linked into
// this program as into the game) has done by the time main runs. ctest
// starts it in a folder without the data and with a sound driver that
// cannot open, as a machine without a sound device is.
#include "Application.h"
#include "game/GameWindow.h"
#include "highscore/HighscoreTable.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string lowered(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

// The working folder is the program's own, whatever folder it was started
// in, so media/ and levels/ are found beside it.
TEST(WindowsStart, dataIsReadFromTheProgramsFolder) {
    char* base = SDL_GetBasePath();
    ASSERT_NE(base, nullptr);
    const std::filesystem::path program = std::filesystem::path(base).lexically_normal();
    SDL_free(base);
    EXPECT_EQ(lowered(std::filesystem::current_path().lexically_normal().string() + "\\"),
              lowered(program.string()));
}

// The table is the player's, in the application data, not in the working
// (program's) folder.
TEST(WindowsStart, theTableLivesInTheApplicationData) {
    const char* appData = std::getenv("APPDATA");
    ASSERT_NE(appData, nullptr);
    const std::string expected = std::string(appData) + "\\Cargotte\\highscores.ksv";
    EXPECT_EQ(lowered(HighscoreTable::DEFAULT_PATH), lowered(expected));
    EXPECT_TRUE(std::filesystem::is_directory(std::string(appData) + "\\Cargotte"));
}

// A sound driver that can't open gives way to SDL's silent one, and the
// game's window and sound open as on a machine with sound.
TEST(WindowsStart, withoutASoundDeviceTheGameOpensSilent) {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    ASSERT_NE(chosen, nullptr);
    EXPECT_STREQ(chosen, "dummy");
    tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
    window.close();
    ASSERT_TRUE(window.open(ScreenSize::WIDTH, ScreenSize::HEIGHT, GameWindow::BITS_PER_PIXEL,
                            GameWindow::CAPTION));
    const char* playing = SDL_GetCurrentAudioDriver();
    ASSERT_NE(playing, nullptr);
    EXPECT_STREQ(playing, "dummy");
    window.close();
}
