// SPDX-License-Identifier: MIT
// The generated sounds and music as the game will meet them: files at the
// table's paths in the format the mixer is opened with, sounds short and
// clean at their edges, music loops that join without a click, and the
// levels of the mix. Run from the build directory.

#include "engine/ResourceTable.h"
#include "engine/SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct WavData {
    std::string error; // empty when the file parsed
    std::uint32_t riffSize = 0;
    std::size_t fileSize = 0;
    int format = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    int blockAlign = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

std::uint32_t little(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = count - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

// Walks the RIFF chunks rather than assuming the 44-byte layout, so that a
// header that is merely unusual is not mistaken for a broken one.
WavData readWav(const std::string& path) {
    WavData wav;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        wav.error = "cannot open";
        return wav;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    wav.fileSize = bytes.size();
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        wav.error = "not a RIFF/WAVE file";
        return wav;
    }
    wav.riffSize = little(bytes, 4, 4);
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        std::size_t size = little(bytes, at + 4, 4);
        std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            wav.error = "chunk " + id + " runs past the end of the file";
            return wav;
        }
        if (id == "fmt " && size >= 16) {
            wav.format = static_cast<int>(little(bytes, body, 2));
            wav.channels = static_cast<int>(little(bytes, body + 2, 2));
            wav.rate = little(bytes, body + 4, 4);
            wav.byteRate = little(bytes, body + 8, 4);
            wav.blockAlign = static_cast<int>(little(bytes, body + 12, 2));
            wav.bits = static_cast<int>(little(bytes, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                wav.error = "data before fmt";
                return wav;
            }
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(little(bytes, body + i, 2)));
            }
            return wav;
        }
        at = body + size + (size & 1);
    }
    wav.error = "no data chunk";
    return wav;
}

double rmsOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

double rmsOf(const std::vector<std::int16_t>& s) {
    return rmsOf(s, 0, s.size());
}

int peakOf(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t v : s) {
        p = std::max(p, std::abs(static_cast<int>(v)));
    }
    return p;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

double decibels(double ratio) {
    return 20.0 * std::log10(ratio);
}

std::vector<tamo::ResourceEntry> allAudio() {
    std::vector<tamo::ResourceEntry> rows = tamo::soundTable();
    rows.insert(rows.end(), tamo::musicTable().begin(), tamo::musicTable().end());
    return rows;
}

TEST(SoundsFiles, everyTableFileIsMono16BitPcmAt22050Hz) {
    for (const auto& row : allAudio()) {
        SCOPED_TRACE(row.file);
        WavData wav = readWav(row.file);
        ASSERT_EQ(wav.error, "");
        EXPECT_EQ(wav.riffSize, wav.fileSize - 8);
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 22050u);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.blockAlign, 2);
        EXPECT_EQ(wav.byteRate, 44100u);
        EXPECT_GT(peakOf(wav.samples), 1000) << "silent or nearly so";
    }
}

TEST(SoundsFiles, soundsAreShortAndStartAndEndAtSilence) {
    for (const auto& row : tamo::soundTable()) {
        SCOPED_TRACE(row.file);
        WavData wav = readWav(row.file);
        ASSERT_EQ(wav.error, "");
        ASSERT_FALSE(wav.samples.empty());
        EXPECT_GT(wav.seconds(), 0.03);
        EXPECT_LT(wav.seconds(), 3.0);
        // A sample far from zero at either end is a click when it starts or stops.
        EXPECT_LT(std::abs(wav.samples.front()), 100);
        EXPECT_LT(std::abs(wav.samples.back()), 100);
    }
}

TEST(SoundsFiles, musicLoopsLastTwentyToSixtySecondsAndJoinWithoutAClick) {
    for (const auto& row : tamo::musicTable()) {
        SCOPED_TRACE(row.file);
        WavData wav = readWav(row.file);
        ASSERT_EQ(wav.error, "");
        EXPECT_GE(wav.seconds(), 20.0);
        EXPECT_LE(wav.seconds(), 60.0);
        const auto& s = wav.samples;
        ASSERT_GT(s.size(), 4410u);
        std::size_t n = s.size();

        std::vector<double> steps;
        std::vector<double> bends;
        for (std::size_t i = 1; i < n; ++i) {
            steps.push_back(std::abs(s[i] - s[i - 1]));
            if (i > 1) {
                bends.push_back(std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
            }
        }
        // Across the seam the wave should move like it does anywhere else:
        // neither the jump nor the change of slope stands out.
        double jump = std::abs(s[0] - s[n - 1]);
        double bend = std::abs(s[0] - 2 * s[n - 1] + s[n - 2]);
        EXPECT_LE(jump, percentile(steps, 0.99));
        EXPECT_LE(bend, percentile(bends, 0.99));

        // A loop with a gap goes quiet at its end or its start.
        double whole = rmsOf(s);
        std::size_t window = 1102; // 50 ms
        EXPECT_GT(rmsOf(s, 0, window), whole / 8.0);
        EXPECT_GT(rmsOf(s, n - window, window), whole / 8.0);
    }
}

// Level in dB under full scale (32768).
double dbfs(double level) {
    return decibels(level / 32768.0);
}

// The game plays every sound and the music at one volume, so the files are
// the mix: the music loud enough for a small speaker yet under the effects,
// the switch (the sound the player makes most) among the effects, not under
// them, the trucks (heard with every load) under every other sound that
// recurs in play, and nothing clipped or near it.
TEST(SoundsFiles, theMixCarriesTheMusicTheSwitchAndKeepsTheTrucksDown) {
    std::map<std::string, double> level;
    std::vector<double> effects;
    for (const auto& row : allAudio()) {
        SCOPED_TRACE(row.file);
        WavData wav = readWav(row.file);
        ASSERT_EQ(wav.error, "");
        EXPECT_LT(dbfs(peakOf(wav.samples)), -1.0) << "peaks reach within 1 dB of full scale";
        level[row.name] = dbfs(rmsOf(wav.samples));
    }
    for (const auto& row : tamo::soundTable()) {
        effects.push_back(level[row.name]);
    }
    const double median = percentile(effects, 0.5);
    for (const auto& row : tamo::musicTable()) {
        EXPECT_GE(level[row.name], -16.5) << row.file << ": too quiet for a small speaker";
        EXPECT_LE(level[row.name], median - 1.0) << row.file << ": over the effects";
    }
    EXPECT_GE(level["switch"], median - 3.0) << "the switch is lost among the effects";
    for (const char* truck : {"back", "drive"}) {
        for (const char* other : {"switch", "crate", "point", "life"}) {
            EXPECT_LT(level[truck], level[other]) << truck << " is louder than " << other;
        }
    }
}

// A sound that ends in silence keeps its channel busy and its memory for
// nothing; its last audible moment should be near its end. The truck sounds,
// heard with every load, stay short.
TEST(SoundsFiles, soundsEndSoonAfterTheirLastAudibleMoment) {
    const double silence = 32768.0 * std::pow(10.0, -50.0 / 20.0);
    const std::size_t window = 22050 / 200; // 5 ms
    for (const auto& row : tamo::soundTable()) {
        SCOPED_TRACE(row.file);
        WavData wav = readWav(row.file);
        ASSERT_EQ(wav.error, "");
        ASSERT_GT(wav.samples.size(), window);
        std::size_t end = wav.samples.size();
        while (end >= window && peakOf(std::vector<std::int16_t>(
                                    wav.samples.begin() + static_cast<long>(end - window),
                                    wav.samples.begin() + static_cast<long>(end))) < silence) {
            end -= window;
        }
        double deadMs = 1000.0 * static_cast<double>(wav.samples.size() - end) / 22050.0;
        EXPECT_LE(deadMs, 30.0) << "ends in " << deadMs << " ms of silence";
    }
    for (const char* truck : {"back", "drive"}) {
        for (const auto& row : tamo::soundTable()) {
            if (row.name == truck) {
                EXPECT_LT(readWav(row.file).seconds(), 0.9) << row.file;
            }
        }
    }
}

// Needs the audio device (the dummy driver serves).
TEST(SoundsAudio, mixerDecodesEverySoundAndOpensEveryMusic) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16, 1, 512), 0) << Mix_GetError();
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    bool sameFormat = rate == 22050 && format == AUDIO_S16 && channels == 1;

    for (const auto& row : tamo::soundTable()) {
        SCOPED_TRACE(row.file);
        // The game's own check before the mixer, or the sound stays silent.
        EXPECT_TRUE(tamo::isSoundEffectSafe(row.file));
        Mix_Chunk* chunk = Mix_LoadWAV(row.file.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        if (sameFormat) {
            // No conversion on the way: the mixer holds exactly the file's samples.
            EXPECT_EQ(chunk->alen, readWav(row.file).samples.size() * 2);
        } else {
            EXPECT_GT(chunk->alen, 0u);
        }
        Mix_FreeChunk(chunk);
    }
    for (const auto& row : tamo::musicTable()) {
        SCOPED_TRACE(row.file);
        EXPECT_TRUE(tamo::isSoundFileSafe(row.file));
        Mix_Music* music = Mix_LoadMUS(row.file.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    SDL_Quit();
}

} // namespace
