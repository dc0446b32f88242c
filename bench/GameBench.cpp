// SPDX-License-Identifier: MIT
// Costs of the game's hot paths, each printed beside a floor measured in the
// same run on the same machine:
//   BM_GameTick     one tick of the busiest shipped level, board full of crates
//   BM_DrawPass     one draw pass (scene, overlay, flip) of that board
//     floor: BM_FullScreenBlitFlip, one 320 x 240 16-bit blit and a flip
//   BM_LoadMedia    loading every file of the media table into fresh handles
//     floor: BM_DecodePngOnly, decoding the PNG files alone
// Run from the build directory (it needs media/ and levels/ there), with the
// dummy drivers: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./bench/cargotte-bench
#include "Application.h"
#include "FullBoard.h"
#include "Image.h"
#include "Message.h"
#include "MessageQueue.h"
#include "Music.h"
#include "Random.h"
#include "ResourceTable.h"
#include "SoundBuffer.h"
#include "game/GameWindow.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

FullBoard board;

// Seconds per iteration of the last completed run of each floor and subject.
double blitFloor = 0, drawPass = 0, decodeFloor = 0, loadMedia = 0, gameTick = 0;

tamo::Application* app() {
    return tamo::Application::getInstance();
}

// Keeps the board full and the level going: a level that ended (lost, won)
// or lost a tenth of its crates is entered again.
void keepBoardFull(benchmark::State& state) {
    if (board.wantsRefill()) {
        state.PauseTiming();
        board.enter();
        state.ResumeTiming();
    }
}

template <typename Body> void timed(benchmark::State& state, double& perIteration, Body body) {
    const auto start = Clock::now();
    for (auto _ : state) {
        body();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    perIteration = seconds / static_cast<double>(state.iterations());
}

void BM_FullScreenBlitFlip(benchmark::State& state) {
    SDL_Surface* screen = SDL_GetVideoSurface();
    SDL_Surface* picture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, screen->format->Rmask,
                             screen->format->Gmask, screen->format->Bmask, screen->format->Amask);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 40, 90, 160));
    timed(state, blitFloor, [&] {
        SDL_BlitSurface(picture, nullptr, screen, nullptr);
        SDL_Flip(screen);
    });
    SDL_FreeSurface(picture);
}

void BM_DrawPass(benchmark::State& state) {
    board.enter();
    timed(state, drawPass, [] { app()->drawFrame(); });
    state.counters["crates"] = static_cast<double>(board.crateCount());
    state.counters["x_blit_floor"] = blitFloor > 0 ? drawPass / blitFloor : 0;
}

void BM_GameTick(benchmark::State& state) {
    board.enter();
    double total = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        keepBoardFull(state);
        app()->runTick();
    }
    total = std::chrono::duration<double>(Clock::now() - start).count();
    gameTick = total / static_cast<double>(state.iterations());
    state.counters["crates"] = static_cast<double>(board.crateCount());
}

void BM_DecodePngOnly(benchmark::State& state) {
    timed(state, decodeFloor, [] {
        for (const tamo::ResourceEntry& entry : tamo::imageTable()) {
            SDL_Surface* surface = IMG_Load(entry.file.c_str());
            if (surface != nullptr) {
                SDL_FreeSurface(surface);
            }
        }
    });
}

void BM_LoadMedia(benchmark::State& state) {
    timed(state, loadMedia, [] {
        // Fresh handles, loaded the way the resource manager loads its table.
        auto images = std::make_unique<tamo::Image[]>(tamo::imageTable().size());
        auto sounds = std::make_unique<tamo::SoundBuffer[]>(tamo::soundTable().size());
        auto music = std::make_unique<tamo::Music[]>(tamo::musicTable().size());
        size_t i = 0;
        for (const tamo::ResourceEntry& entry : tamo::imageTable()) {
            images[i++].loadFromFile(entry.file, entry.keepFormat);
        }
        i = 0;
        for (const tamo::ResourceEntry& entry : tamo::soundTable()) {
            sounds[i++].loadFromFile(entry.file);
        }
        i = 0;
        for (const tamo::ResourceEntry& entry : tamo::musicTable()) {
            music[i].loadFromFile(entry.file);
            music[i++].setLoop(true);
        }
        benchmark::DoNotOptimize(images.get());
    });
    state.counters["x_decode_floor"] = decodeFloor > 0 ? loadMedia / decodeFloor : 0;
}

// Floors first: the subjects read the floor of the same run.
BENCHMARK(BM_FullScreenBlitFlip);
BENCHMARK(BM_DrawPass);
BENCHMARK(BM_GameTick);
BENCHMARK(BM_DecodePngOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMedia)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!GameWindow::open(*app())) {
        std::fprintf(stderr, "bench: the window did not open\n");
        return 1;
    }
    app()->setUpdateRate(100.0f);
    tamo::srand(1);
    // The game's own start-up: the splash is entered and the resource
    // manager loads the whole table, once.
    const auto start = Clock::now();
    app()->start();
    const double startup = std::chrono::duration<double>(Clock::now() - start).count();
    board.findBusiestLevel();

    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nbusiest level: %d (%d board objects), %zu crates on the full board\n",
                board.level, board.objects, board.crates);
    std::printf("game start-up (first resource load): %.1f ms\n", startup * 1e3);
    if (gameTick > 0) {
        std::printf("game tick:  %8.2f us\n", gameTick * 1e6);
    }
    if (drawPass > 0 && blitFloor > 0) {
        std::printf("draw pass:  %8.2f us = %.2f x the full-screen blit floor (%.2f us), "
                    "target 3\n",
                    drawPass * 1e6, drawPass / blitFloor, blitFloor * 1e6);
    }
    if (loadMedia > 0 && decodeFloor > 0) {
        std::printf("media load: %8.2f ms = %.2f x the PNG decode floor (%.2f ms), target 1.5\n",
                    loadMedia * 1e3, loadMedia / decodeFloor, decodeFloor * 1e3);
    }
    app()->getWindow().close();
    benchmark::Shutdown();
    return 0;
}
