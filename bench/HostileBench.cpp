// SPDX-License-Identifier: MIT
// What the hostile levels of the bounds cost now: boards made to freeze the
// game before the crate speed, a crate's journey and the live effects were
// capped. Prints, for each, the mean and the slowest of its game ticks and
// of its draw passes, beside the 10 ms a tick stands for at 100 ticks a
// second. Run from the build directory (it needs media/), with the dummy
// drivers: SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./bench/cargotte-bench-hostile
#include "Application.h"
#include "Message.h"
#include "MessageQueue.h"
#include "Random.h"
#include "game/GameWindow.h"
#include "game/SceneGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const std::string FLAT_OUT = "cratespeed=2147483647\ncratespeedincrement=2147483647\n"
                             "crateinterval=1\n";

tamo::Application* app() {
    return tamo::Application::getInstance();
}

void writeLevel(int number, const std::vector<std::string>& rows, const std::string& parameters) {
    std::string tiles;
    for (const std::string& row : rows) {
        tiles += row + std::string(18 - row.size(), '.');
    }
    std::ofstream out("levels/" + std::to_string(number) + ".lvl");
    out << "width=18\nheight=" << rows.size() << "\n" << parameters << "tiles=" << tiles << "\n";
}

// 128 closed 2 x 2 loops of switches, four to a pair of rows, each fed by
// its own truck: every crate goes round for ever at the top speed.
std::vector<std::string> loops() {
    std::vector<std::string> rows;
    for (int i = 0; i < 32; ++i) {
        rows.push_back("V.IHV.IHV.IHV.IH");
        rows.push_back("..FG..FG..FG..FG");
    }
    rows.back() += "J"; // a colour for the crates, out of reach
    return rows;
}

// One snake of 1008 switches over 63 rows into a gate: each crate that gets
// through asks for about 3150 stars.
std::vector<std::string> snake() {
    std::vector<std::string> out;
    for (int r = 0; r < 63; ++r) {
        std::string row = r == 0 ? "V." : "..";
        for (int c = 2; c < 18; ++c) {
            const bool right = r % 2 == 0;
            const bool turn = right ? c == 17 : c == 2;
            const int direction = turn ? 3 : (right ? 0 : 2);
            row += static_cast<char>('F' + (direction + 3) % 4);
        }
        out.push_back(row);
    }
    out.push_back(".................J"); // below the last turn at (17, 62)
    return out;
}

void measure(const char* name, int level, int ticks) {
    SceneGame* game = static_cast<SceneGame*>(app()->findScene("game"));
    tamo::srand(1);
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::level(level));
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::score(0));
    game->enter();
    double tickSum = 0, tickMax = 0, drawSum = 0, drawMax = 0;
    int draws = 0;
    size_t mostEffects = 0;
    int longest = 0;
    for (int t = 0; t < ticks; ++t) {
        const Clock::time_point start = Clock::now();
        game->update();
        const double tick = std::chrono::duration<double>(Clock::now() - start).count();
        tickSum += tick;
        tickMax = std::max(tickMax, tick);
        mostEffects = std::max(mostEffects, game->getEffects().size());
        longest = std::max(longest, game->getLongestJourney());
        if (t % 4 == 0) {
            const Clock::time_point before = Clock::now();
            game->draw();
            app()->getWindow().flip();
            const double draw = std::chrono::duration<double>(Clock::now() - before).count();
            drawSum += draw;
            drawMax = std::max(drawMax, draw);
            ++draws;
        }
    }
    int crates = 0;
    for (const BoardObject* o : game->getObjects()) {
        crates += o->kind == KIND_CRATE;
    }
    std::printf("%s: %d ticks, %d crates at the end, longest journey %d cells, at most %zu "
                "effects\n  tick: mean %.1f us, slowest %.1f us (a tick stands for 10000 us)\n"
                "  draw: mean %.1f us, slowest %.1f us\n",
                name, ticks, crates, longest, mostEffects, 1e6 * tickSum / ticks, 1e6 * tickMax,
                1e6 * drawSum / draws, 1e6 * drawMax);
    game->leave();
    tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
    for (int channel : {tamo::CHANNEL_APPLICATION, tamo::CHANNEL_GAME, tamo::CHANNEL_HIGHSCORE}) {
        while (queue->hasMessages(channel)) {
            queue->pop(channel);
        }
    }
}

} // namespace

int main() {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) {
        return 1;
    }
    char dir[] = "/tmp/cargotte-hostile-XXXXXX";
    if (mkdtemp(dir) == nullptr || chdir(dir) != 0 || mkdir("levels", 0700) != 0 ||
        symlink((std::string(cwd) + "/media").c_str(), "media") != 0) {
        std::perror("hostile bench: scratch directory");
        return 1;
    }
    writeLevel(1, loops(), FLAT_OUT + "cratespertruck=1\namountoftrucks=1\n");
    writeLevel(2, snake(), FLAT_OUT + "cratespertruck=40\namountoftrucks=1\n");
    if (!GameWindow::open(*app())) {
        return 1;
    }
    measure("128 closed loops, one crate each", 1, 3000);
    measure("a snake of 1008 switches, 40 crates", 2, 3000);
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    return 0;
}
