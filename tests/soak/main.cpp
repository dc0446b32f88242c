// SPDX-License-Identifier: MIT
// Soak run of the whole game: the real Application loop, every scene, made-up
// input from a fixed seed, and after every tick of the game scene a check of
// the board's cell claims. Exits non-zero on the first broken claim, on a
// scene never reached, or (under LeakSanitizer) on a leak at the end.
//
//   cargotte-soak [--ticks N] [--seed S] [--draw-every K]
//                 [--media DIR] [--levels DIR] [--workdir DIR]
//
// The working directory gets links to the media and level folders, so the
// highscore file the run writes stays inside it.
#include "Application.h"
#include "BoardClaims.h"
#include "Random.h"
#include "RandomPlayer.h"
#include "Scene.h"
#include "game/GameWindow.h"
#include "game/SceneGame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* const SCENES[] = {"splash", "menu", "game", "highscore", "howtoplay", "credits"};

struct Options {
    long long ticks = 1000000;
    uint32_t seed = 1;
    int drawEvery = 4;
    std::string media = "media";
    std::string levels = "levels";
    std::string workdir = "soak-work";
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--ticks") {
            options.ticks = std::atoll(value);
        } else if (arg == "--seed") {
            options.seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
        } else if (arg == "--draw-every") {
            options.drawEvery = std::max(1, std::atoi(value));
        } else if (arg == "--media") {
            options.media = value;
        } else if (arg == "--levels") {
            options.levels = value;
        } else if (arg == "--workdir") {
            options.workdir = value;
        } else {
            return false;
        }
    }
    return options.ticks > 0;
}

// A fresh working directory laid out as the game expects; false when it
// cannot be made.
bool prepareWorkdir(const Options& options) {
    std::error_code error;
    const fs::path media = fs::absolute(options.media, error);
    const fs::path levels = fs::absolute(options.levels, error);
    fs::create_directories(options.workdir, error);
    const fs::path dir(options.workdir);
    for (const char* name : {"media", "levels", "highscores.ksv"}) {
        fs::remove(dir / name, error);
    }
    fs::create_directory_symlink(media, dir / "media", error);
    if (error) {
        return false;
    }
    fs::create_directory_symlink(levels, dir / "levels", error);
    if (error) {
        return false;
    }
    fs::current_path(dir, error);
    return !error;
}

// Peak resident memory of this process in KiB, or -1.
long peakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s [--ticks N] [--seed S] [--draw-every K] [--media DIR] "
                     "[--levels DIR] [--workdir DIR]\n",
                     argv[0]);
        return 2;
    }
    if (!prepareWorkdir(options)) {
        std::fprintf(stderr, "soak: cannot prepare the working directory %s\n",
                     options.workdir.c_str());
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    tamo::Application* app = tamo::Application::getInstance();
    if (!GameWindow::open(*app)) {
        std::fprintf(stderr, "soak: the window did not open\n");
        return 2;
    }
    app->setUpdateRate(100.0f);
    // init seeds rand() from the clock; the run must repeat exactly.
    tamo::srand(options.seed);
    RandomPlayer player(options.seed);
    app->setScriptedJoystick(&player.getReading());
    app->setScriptedPointer(&player.getPointer());
    SceneGame* game = static_cast<SceneGame*>(app->findScene("game"));
    if (game == nullptr) {
        std::fprintf(stderr, "soak: no game scene is registered\n");
        return 2;
    }

    std::map<std::string, long long> ticksIn;
    std::map<int, long long> levelsPlayed;
    long long restarts = 0;
    long long claimChecks = 0;
    const auto begin = std::chrono::steady_clock::now();
    app->start();
    for (long long tick = 0; tick < options.ticks; ++tick) {
        tamo::Scene* scene = app->getCurrentScene();
        const std::string name = scene ? scene->getName() : std::string();
        player.step(name);
        app->runTick();
        if (!app->isRunning()) {
            // The credits ended the program: start it again, as a player would.
            ++restarts;
            app->start();
        }
        scene = app->getCurrentScene();
        const std::string now = scene ? scene->getName() : std::string();
        ++ticksIn[now];
        if (scene == game) {
            ++levelsPlayed[game->getLevel()];
            ++claimChecks;
            const std::string fault = findClaimFault(*game);
            if (!fault.empty()) {
                std::fprintf(stderr, "soak: tick %lld, level %d, game tick %d: %s\n", tick,
                             game->getLevel(), game->getTick(), fault.c_str());
                return 1;
            }
        }
        if (tick % options.drawEvery == 0) {
            app->drawFrame();
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::printf("soak: %lld ticks, seed %u, %.0f ticks per second, %lld restarts, %lld claim "
                "checks\n",
                options.ticks, options.seed, options.ticks / seconds, restarts, claimChecks);
    bool missing = false;
    for (const char* name : SCENES) {
        std::printf("soak:   %-10s %10lld ticks\n", name, ticksIn[name]);
        missing = missing || ticksIn[name] == 0;
    }
    for (const auto& level : levelsPlayed) {
        std::printf("soak:   level %d    %10lld ticks\n", level.first, level.second);
    }
    std::printf("soak: peak memory (VmHWM) %ld KiB\n", peakMemoryKiB());

    // Leave the last scene so that whatever it held is released before the
    // leak check at exit, then close the window and with it the audio thread.
    app->changeScene("splash");
    app->getWindow().close();
    if (missing) {
        std::fprintf(stderr, "soak: some scene was never reached\n");
        return 1;
    }
    return 0;
}
