// SPDX-License-Identifier: MIT
// WAV files whose RIFF or chunk sizes claim more than the file holds once
// crashed start-up inside the mixer (a data chunk of 0xFFFFFFF0 bytes as the
// menu music: a double free before the splash), and some made its music
// reader search for ever. Such a file now leaves its music or sound empty,
// as a missing file does; sound files still load. Each test that could hang
// is guarded.
#include "Application.h"
#include "Environment.h"
#include "HangGuard.h"
#include "Music.h"
#include "SoundBuffer.h"
#include "SoundFileCheck.h"
#include "TemporaryDirectory.h"
#include "TestFiles.h"
#include "game/GameWindow.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace tamo;

namespace {

// A well-formed mono 16-bit WAV: "RIFF" size "WAVE", "fmt " (16 bytes) at
// 12, "data" at 36 with its samples from 44.
std::string goodWav(int samples = 400) {
    const TemporaryDirectory dir("cargotte-wav");
    if (dir.path.empty()) {
        return std::string();
    }
    testfiles::writeWav(dir.file("good.wav"), samples);
    return testfiles::readFile(dir.file("good.wav"));
}

void put32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::string chunk(const std::string& id, const std::string& body) {
    std::string out = id + "0000" + body;
    put32(out, 4, static_cast<uint32_t>(body.size()));
    if (body.size() % 2 == 1) {
        out += '\0';
    }
    return out;
}

// Rewrites the RIFF size to match the bytes.
std::string fixRiff(std::string bytes) {
    put32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    return bytes;
}

class WavSizes : public ::testing::Test {
protected:
    void SetUp() override {
        tamo::setEnvironmentDefault("SDL_VIDEODRIVER", "dummy");
        tamo::setEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
        Application* app = Application::getInstance();
        if (!app->getWindow().isOpen()) {
            ASSERT_TRUE(GameWindow::open(*app));
        }
        ASSERT_FALSE(directory.path.empty());
        scratch = directory.path;
        good = goodWav();
        ASSERT_EQ(good.size(), 44u + 800u);
    }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = scratch + "/" + name;
        testfiles::writeFile(path, bytes);
        return path;
    }

    // Loads the file as music and as a sound; true when both hold media.
    bool loadsAsBoth(const std::string& path, bool& eitherLoaded) {
        Music music;
        SoundBuffer sound;
        const bool m = music.loadFromFile(path);
        const bool s = sound.loadFromFile(path);
        EXPECT_EQ(s, sound.getChunk() != nullptr);
        eitherLoaded = m || s;
        return m && s;
    }

    TemporaryDirectory directory{"cargotte-wav"};
    std::string scratch;
    std::string good;
};

TEST_F(WavSizes, FilesWhoseSizesLieAreEmptyHandles) {
    HangGuard guard(60, "loading WAV files whose sizes lie");
    std::string dataTooBig = good;
    put32(dataTooBig, 40, 0xFFFFFFF0u);
    std::string dataOneTooMany = good;
    put32(dataOneTooMany, 40, 801);
    std::string riffTooBig = good;
    put32(riffTooBig, 4, 0xFFFFFFF0u);
    std::string riffBeyondTheEnd = good;
    put32(riffBeyondTheEnd, 4, static_cast<uint32_t>(good.size() - 8 + 1));
    std::string riffTooSmall = good;
    put32(riffTooSmall, 4, 3);
    std::string riffCutsTheData = good;
    put32(riffCutsTheData, 4, 36 + 100); // the data chunk runs past the RIFF's end
    std::string fmtTooBig = good;
    put32(fmtTooBig, 16, 0xFFFFFFF0u);
    const std::string header = good.substr(0, 40);
    const std::string noData = fixRiff(good.substr(0, 36));
    const std::string noFmt = fixRiff(good.substr(0, 12) + good.substr(36));
    // Valid RIFF, but the mixer's music reader would search for ever.
    const std::string oddBeforeData =
        fixRiff(good.substr(0, 36) + chunk("LIST", "INFOx") + good.substr(36));
    const std::string listTooBig =
        fixRiff(good.substr(0, 36) + "LIST" + std::string("\xF0\xFF\xFF\x7F", 4) + good.substr(36));

    const struct {
        const char* what;
        const std::string& bytes;
    } cases[] = {
        {"data size 0xFFFFFFF0", dataTooBig},
        {"data size one byte past the end", dataOneTooMany},
        {"RIFF size 0xFFFFFFF0", riffTooBig},
        {"RIFF size one byte past the end", riffBeyondTheEnd},
        {"RIFF size below the form type", riffTooSmall},
        {"data chunk beyond the RIFF size", riffCutsTheData},
        {"fmt size 0xFFFFFFF0", fmtTooBig},
        {"cut inside the data chunk header", header},
        {"no data chunk", noData},
        {"no fmt chunk", noFmt},
        {"a LIST chunk larger than the file", listTooBig},
        {"an odd-sized chunk before the data", oddBeforeData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool either = true;
        EXPECT_FALSE(loadsAsBoth(write("lying.wav", c.bytes), either));
        EXPECT_FALSE(either);
    }
}

TEST_F(WavSizes, SoundFilesLoadAsBefore) {
    HangGuard guard(60, "loading sound WAV files");
    const std::string odd = chunk("LIST", "INFOx"); // odd size, padded
    const std::string unpaddedLast =
        fixRiff(good.substr(0, 36) + chunk("data", std::string(801, '\0')).substr(0, 8 + 801));
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"plain", good},
        {"an odd-sized chunk after the data", fixRiff(good + odd)},
        {"an odd-sized last chunk without its pad byte", unpaddedLast},
        {"bytes after the RIFF's end", good + std::string(5, '\x7F')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool either = false;
        EXPECT_TRUE(loadsAsBoth(write("sound.wav", c.bytes), either));
    }
}

TEST_F(WavSizes, FilesThatAreNotRegularAreEmptyHandlesAtOnce) {
    HangGuard guard(60, "loading a FIFO as music");
    const std::string fifo = scratch + "/music.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    bool either = true;
    EXPECT_FALSE(loadsAsBoth(fifo, either));
    EXPECT_FALSE(either);
    EXPECT_FALSE(loadsAsBoth(scratch, either)); // a directory
    EXPECT_FALSE(either);
}

TEST_F(WavSizes, ReloadingWithALyingFileEmptiesALoadedHandle) {
    const std::string sound = write("sound.wav", good);
    std::string lying = good;
    put32(lying, 40, 0xFFFFFFF0u);
    const std::string bad = write("lying.wav", lying);
    Music music;
    SoundBuffer buffer;
    ASSERT_TRUE(music.loadFromFile(sound));
    ASSERT_TRUE(buffer.loadFromFile(sound));
    EXPECT_FALSE(music.loadFromFile(bad));
    EXPECT_FALSE(buffer.loadFromFile(bad));
    EXPECT_EQ(buffer.getChunk(), nullptr);
    music.play(); // empty: nothing starts
    EXPECT_NE(Music::current, &music);
}

} // namespace

namespace {

void put16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// A "fmt " body of 16 bytes: PCM unless told otherwise.
std::string format(unsigned rate, unsigned channels = 1, unsigned bits = 16, unsigned code = 1) {
    std::string body(16, '\0');
    put16(body, 0, static_cast<uint16_t>(code));
    put16(body, 2, static_cast<uint16_t>(channels));
    put32(body, 4, rate);
    put32(body, 8, rate * channels * bits / 8);
    put16(body, 12, static_cast<uint16_t>(channels * bits / 8));
    put16(body, 14, static_cast<uint16_t>(bits));
    return body;
}

// "RIFF" size "WAVE" and the chunks, the RIFF size right.
std::string riff(const std::string& chunks) {
    return fixRiff("RIFF0000WAVE" + chunks);
}

} // namespace

// The mixer's music reader takes the first chunk that is not "fact" or
// "LIST" as its format: any other one there (a "JUNK" pad, a broadcast
// "bext") was freed twice at start, and a short first "fmt " was read past
// its end, however proper the next one. Only what it reads safely passes,
// for sounds too.
TEST_F(WavSizes, OnlyTheLayoutsTheMixerReadsSafelyLoad) {
    HangGuard guard(60, "loading WAV files of every layout");
    const std::string samples = chunk("data", std::string(800, '\0'));
    const std::string fmt = chunk("fmt ", format(22050));
    const std::string extended = chunk("fmt ", format(22050) + std::string("\0\0", 2));
    const struct {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"plain", riff(fmt + samples), true},
        {"a fact and a LIST chunk before the format",
         riff(chunk("fact", "abcd") + chunk("LIST", "INFOab") + fmt + samples), true},
        {"an 18-byte format", riff(extended + samples), true},
        {"stereo 8-bit at 44100 Hz", riff(chunk("fmt ", format(44100, 2, 8)) + samples), true},
        {"a chunk between the format and the data", riff(fmt + chunk("cue ", "abcd") + samples),
         true},
        {"a JUNK chunk before the format",
         riff(chunk("JUNK", std::string(28, '\0')) + fmt + samples), false},
        {"a bext chunk before the format",
         riff(chunk("bext", std::string(602, ' ')) + fmt + samples), false},
        {"a 2-byte format, then a proper one",
         riff(chunk("fmt ", format(22050).substr(0, 2)) + fmt + samples), false},
        {"a 14-byte format, then a proper one",
         riff(chunk("fmt ", format(22050).substr(0, 14)) + fmt + samples), false},
        {"an empty LIST chunk before the format", riff(chunk("LIST", "") + fmt + samples), false},
        {"a data chunk before the format", riff(samples + fmt + samples), false},
        {"compressed (ADPCM)", riff(chunk("fmt ", format(22050, 1, 4, 2)) + samples), false},
        {"24-bit", riff(chunk("fmt ", format(22050, 1, 24)) + samples), false},
        {"no channels", riff(chunk("fmt ", format(22050, 0)) + samples), false},
        {"six channels", riff(chunk("fmt ", format(22050, 6)) + samples), false},
        {"100 Hz", riff(chunk("fmt ", format(100)) + samples), false},
        {"a rate of 4 GHz", riff(chunk("fmt ", format(0xFFFFFFF0u)) + samples), false},
        {"an AIFF", "FORM" + std::string(4, '\0') + "AIFF" + std::string(40, '\0'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool either = !c.loads;
        EXPECT_EQ(loadsAsBoth(write("layout.wav", c.bytes), either), c.loads);
        EXPECT_EQ(either, c.loads);
    }
}

// The mixer converts each sound effect whole to the output rate at start:
// two effects of 2.4 MB at 100 Hz once took 2.2 GB and 12 s. An effect may
// last MAX_EFFECT_SECONDS; music is streamed and may be longer.
TEST_F(WavSizes, SoundEffectsThatWouldCostTooMuchDecodedStayEmpty) {
    HangGuard guard(120, "loading long sound effects");
    const auto seconds = [](double s, unsigned rate, unsigned channels) {
        return riff(chunk("fmt ", format(rate, channels)) +
                    chunk("data", std::string(size_t(s * rate) * channels * 2, '\0')));
    };
    const struct {
        const char* what;
        std::string bytes;
        bool effect;
        bool music;
    } cases[] = {
        {"two seconds", seconds(2, 22050, 1), true, true},
        {"the longest effect, in stereo at 48 kHz", seconds(MAX_EFFECT_SECONDS, 48000, 2), true,
         true},
        {"a second longer", seconds(MAX_EFFECT_SECONDS + 1, 22050, 1), false, true},
        {"a second more of stereo at 8 kHz", seconds(MAX_EFFECT_SECONDS + 1, 8000, 2), false, true},
        {"200 KB at 100 Hz", seconds(1000, 100, 1), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("effect.wav", c.bytes);
        SoundBuffer sound;
        EXPECT_EQ(sound.loadFromFile(path), c.effect);
        Music music;
        EXPECT_EQ(music.loadFromFile(path), c.music);
    }
}
