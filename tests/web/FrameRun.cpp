// SPDX-License-Identifier: MIT
//
// cargotte-frames SCRIPT OUT [--seed S] [--dump FRAME FILE.ppm]... [--wide FILE]
//
// Plays the unchanged game through a script of touches on a fixed clock and
// writes one line per drawn frame to OUT: the frame's number, a digest of
// the screen's pixels and the current scene. The same program is built on
// the desktop's SDL 1.2 and on the web build's layer over SDL2: both must
// write the same file. --wide writes to FILE the frame's number and a digest
// of its picture widened to 8 bits a colour, for the browser's canvas. Every
// turn of the loop is 10 ms of the fixed clock, so one turn runs exactly one
// tick and draws once.
//
// SCRIPT: one step a line, "#" starts a comment.
//   FRAME down X Y | FRAME up | FRAME end     at that turn of the loop
//   +TICK down X Y | +TICK up                 TICK ticks after the game
//                                             scene's first update (the
//                                             level bot's touch logs, in ms)
// Run it in a directory with media/ and levels/, like the game.

#include "Application.h"
#include "Random.h"
#include "RenderWindow.h"
#include "Scene.h"
#include "Timer.h"
#include "game/GameWindow.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

uint32_t fixedNow = 1000;

struct Step {
    bool relative;
    long when;
    std::string action;
    int x, y;
};

std::vector<Step> readScript(const char* path) {
    std::ifstream in(path);
    std::vector<Step> steps;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string when;
        Step step{false, 0, "", 0, 0};
        if (!(words >> when >> step.action)) {
            continue;
        }
        step.relative = when[0] == '+';
        step.when = std::strtol(when.c_str() + (step.relative ? 1 : 0), nullptr, 10);
        words >> step.x >> step.y;
        steps.push_back(step);
    }
    return steps;
}

void push(const Step& step, int& lastX, int& lastY) {
    SDL_Event event;
    SDL_memset(&event, 0, sizeof event);
    if (step.action == "down") {
        event.type = SDL_MOUSEMOTION;
        event.motion.x = step.x;
        event.motion.y = step.y;
        SDL_PushEvent(&event);
        lastX = step.x;
        lastY = step.y;
        SDL_memset(&event, 0, sizeof event);
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = lastX;
        event.button.y = lastY;
        SDL_PushEvent(&event);
    } else if (step.action == "up") {
        event.type = SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_RELEASED;
        event.button.x = lastX;
        event.button.y = lastY;
        SDL_PushEvent(&event);
    }
}

// FNV-1a over every visible byte of the screen, row by row.
uint64_t digest(const SDL_Surface* screen) {
    uint64_t hash = 14695981039346656037ull;
    const int rowBytes = screen->w * screen->format->BytesPerPixel;
    for (int y = 0; y < screen->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(screen->pixels) + y * screen->pitch;
        for (int i = 0; i < rowBytes; ++i) {
            hash = (hash ^ row[i]) * 1099511628211ull;
        }
    }
    return hash;
}

// The screen's colours widened by SDL's own blit to a 32-bit surface, as SDL
// widens them on the way to the window; nullptr when SDL cannot.
SDL_Surface* widened(SDL_Surface* screen) {
    SDL_Surface* wide =
        SDL_CreateRGBSurface(0, screen->w, screen->h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (wide != nullptr && SDL_BlitSurface(screen, nullptr, wide, nullptr) != 0) {
        SDL_FreeSurface(wide);
        return nullptr;
    }
    return wide;
}

// 32-bit FNV-1a over the widened screen's red, green and blue bytes, row by
// row: what the browser tests hash of the canvas.
bool wideDigest(SDL_Surface* screen, uint32_t& hash) {
    SDL_Surface* wide = widened(screen);
    if (wide == nullptr) {
        return false;
    }
    hash = 0x811c9dc5u;
    for (int y = 0; y < wide->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const unsigned char*>(wide->pixels) + y * wide->pitch);
        for (int x = 0; x < wide->w; ++x) {
            for (const int shift : {16, 8, 0}) {
                hash = (hash ^ ((row[x] >> shift) & 0xFFu)) * 0x01000193u;
            }
        }
    }
    SDL_FreeSurface(wide);
    return true;
}

// The screen as a PPM picture, widened as above.
bool dump(SDL_Surface* screen, const std::string& path) {
    SDL_Surface* wide = widened(screen);
    std::FILE* out = wide != nullptr ? std::fopen(path.c_str(), "wb") : nullptr;
    bool ok = out != nullptr;
    if (ok) {
        std::fprintf(out, "P6\n%d %d\n255\n", screen->w, screen->h);
        for (int y = 0; y < screen->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const unsigned char*>(wide->pixels) + y * wide->pitch);
            for (int x = 0; x < screen->w; ++x) {
                const unsigned char rgb[3] = {static_cast<unsigned char>(row[x] >> 16),
                                              static_cast<unsigned char>(row[x] >> 8),
                                              static_cast<unsigned char>(row[x])};
                ok = ok && std::fwrite(rgb, 1, 3, out) == 3;
            }
        }
    }
    if (out != nullptr) {
        ok = std::fclose(out) == 0 && ok;
    }
    if (wide != nullptr) {
        SDL_FreeSurface(wide);
    }
    return ok;
}

} // namespace

// The game's clock: every reading of the millisecond counter by the game
// comes here, on both builds, and only the loop below moves it on.
extern "C" Uint32 SDL_GetTicks(void) {
    return fixedNow;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: cargotte-frames SCRIPT OUT [--seed S] [--dump FRAME FILE]..."
                  << std::endl;
        return 2;
    }
    unsigned seed = 1;
    std::map<long, std::string> dumps;
    std::string widePath;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--dump" && i + 2 < argc) {
            const long frame = std::strtol(argv[i + 1], nullptr, 10);
            dumps[frame] = argv[i + 2];
            i += 2;
        } else if (a == "--wide" && i + 1 < argc) {
            widePath = argv[++i];
        } else {
            std::cerr << "cargotte-frames: unknown option " << a << std::endl;
            return 2;
        }
    }
    const std::vector<Step> steps = readScript(argv[1]);
    std::ofstream out(argv[2]);
    if (steps.empty() || !out) {
        std::cerr << "cargotte-frames: no script in " << argv[1] << " or cannot write " << argv[2]
                  << std::endl;
        return 2;
    }
    std::ofstream wideOut;
    if (!widePath.empty()) {
        wideOut.open(widePath);
        if (!wideOut) {
            std::cerr << "cargotte-frames: cannot write " << widePath << std::endl;
            return 2;
        }
    }

    tamo::Application* app = tamo::Application::getInstance();
    if (!GameWindow::open(*app)) {
        std::cerr << "Failed to init app" << std::endl;
        return 1;
    }
    app->setUpdateRate(100.0f);
    tamo::srand(seed);
    app->start();

    long gameStart = -1; // the turn of the game scene's first update
    long end = -1;
    int lastX = 0, lastY = 0;
    for (const Step& step : steps) {
        if (!step.relative && step.action == "end") {
            end = step.when;
        }
    }
    if (end < 0) {
        std::cerr << "cargotte-frames: the script has no end" << std::endl;
        return 2;
    }
    for (long frame = 0; frame < end && app->isRunning(); ++frame) {
        for (const Step& step : steps) {
            const long at =
                step.relative ? (gameStart < 0 ? -1 : gameStart + step.when / 10) : step.when;
            if (at == frame) {
                push(step, lastX, lastY);
            }
        }
        app->runTurn(app->getTimer()->getElapsedMilliseconds());
        const tamo::Scene* scene = app->getCurrentScene();
        const std::string name = scene != nullptr ? scene->getName() : "-";
        if (gameStart < 0 && name == "game") {
            gameStart = frame;
        }
        SDL_Surface* screen = app->getWindow().getScreen();
        char line[64];
        std::snprintf(line, sizeof line, "%ld %016llx ", frame,
                      static_cast<unsigned long long>(digest(screen)));
        out << line << name << '\n';
        if (wideOut.is_open()) {
            uint32_t hash = 0;
            if (!wideDigest(screen, hash)) {
                std::cerr << "cargotte-frames: cannot widen frame " << frame << std::endl;
                return 1;
            }
            std::snprintf(line, sizeof line, "%ld %08x\n", frame, static_cast<unsigned>(hash));
            wideOut << line;
        }
        auto wanted = dumps.find(frame);
        if (wanted != dumps.end() && !dump(screen, wanted->second)) {
            std::cerr << "cargotte-frames: cannot write " << wanted->second << std::endl;
            return 1;
        }
        fixedNow += 10;
    }
    app->getWindow().close();
    return out.good() && (!wideOut.is_open() || wideOut.good()) ? 0 : 1;
}
