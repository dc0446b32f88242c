// SPDX-License-Identifier: MIT
// A PNG is small on disk whatever its size on screen: a background of
// 12000 x 12000 black pixels once took 793 MB at start. Pictures are now
// measured by their header before they are decoded; one far beyond the
// game's (whose biggest is 320 x 240) stays empty, as a missing one does.
#include "Application.h"
#include "HangGuard.h"
#include "Image.h"
#include "PictureFileCheck.h"
#include "TemporaryDirectory.h"
#include "TestFiles.h"
#include "game/GameWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace tamo;

namespace {

class PictureSizes : public ::testing::Test {
protected:
    void SetUp() override {
        Application* app = Application::getInstance();
        if (!app->getWindow().isOpen()) {
            ASSERT_TRUE(GameWindow::open(*app));
        }
        ASSERT_FALSE(scratch.path.empty());
    }

    std::string file(const std::string& name) const { return scratch.file(name); }

    TemporaryDirectory scratch{"cargotte-png"};
};

TEST_F(PictureSizes, PicturesFarBeyondTheGamesStayEmptyAndTheRestLoad) {
    const struct {
        uint32_t width;
        uint32_t height;
        bool loads;
    } cases[] = {
        {320, 240, true},
        {1024, 1024, true}, // the most pixels
        {MAX_PICTURE_SIDE, 16, true},
        {2048, 2048, false},
        {12000, 12000, false},
        {MAX_PICTURE_SIDE + 1, 1, false},
        {1, MAX_PICTURE_SIDE + 1, false},
        {0x7FFFFFFF, 0x7FFFFFFF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string path = file("bg.png");
        if (uint64_t(c.width) * c.height <= 2048u * 2048u) {
            testfiles::writeBlackPng(path, c.width, c.height);
        } else {
            // Only the header of one too big to write: it is all that is read.
            testfiles::writeBlackPng(path, 1, 1);
            std::string bytes = testfiles::readFile(path);
            for (int i = 0; i < 4; ++i) {
                bytes[16 + i] = static_cast<char>(c.width >> (24 - 8 * i));
                bytes[20 + i] = static_cast<char>(c.height >> (24 - 8 * i));
            }
            testfiles::writeFile(path, bytes);
        }
        struct stat info;
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_LT(info.st_size, 1 << 20) << "small on disk";
        for (bool keepFormat : {true, false}) {
            Image image;
            EXPECT_EQ(image.loadFromFile(path, keepFormat), c.loads);
            EXPECT_EQ(image.getWidth(), c.loads ? static_cast<int>(c.width) : 0);
            EXPECT_EQ(image.getHeight(), c.loads ? static_cast<int>(c.height) : 0);
        }
    }
}

TEST_F(PictureSizes, OnlyRegularPngFilesAreDecoded) {
    HangGuard guard(60, "loading a FIFO as a picture");
    testfiles::writeBlackPng(file("good.png"), 8, 8);
    const std::string good = testfiles::readFile(file("good.png"));
    std::string noHeader = good;
    noHeader.replace(12, 4, "IHDX");
    // A BMP: decodable, but no picture of the game's.
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 24, 0xff, 0xff00, 0xff0000, 0);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(SDL_SaveBMP(surface, file("bmp.png").c_str()), 0);
    SDL_FreeSurface(surface);
    const std::string bmp = testfiles::readFile(file("bmp.png"));
    {
        SDL_Surface* loaded = IMG_Load(file("bmp.png").c_str());
        ASSERT_NE(loaded, nullptr) << "the loader itself reads it";
        SDL_FreeSurface(loaded);
    }
    ASSERT_EQ(mkfifo(file("fifo.png").c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string bytes; // empty: the file is made otherwise
    } cases[] = {
        {"a PNG cut inside its header", good.substr(0, 20)},
        {"a PNG whose first chunk is not IHDR", noHeader},
        {"a BMP", bmp},
        {"a FIFO", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.bytes.empty() ? file("fifo.png") : file("picture.png");
        if (!c.bytes.empty()) {
            testfiles::writeFile(path, c.bytes);
        }
        Image image;
        EXPECT_FALSE(image.loadFromFile(path, true));
        EXPECT_EQ(image.getSurface(), nullptr);
    }
    Image image;
    EXPECT_TRUE(image.loadFromFile(file("good.png"), true));
    EXPECT_EQ(image.getWidth(), 8);
}

} // namespace
