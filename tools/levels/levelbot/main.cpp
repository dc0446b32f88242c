// SPDX-License-Identifier: MIT
#include "Application.h"
#include "BeltMap.h"
#include "HumanPlayer.h"
#include "LevelBot.h"
#include "LevelPromises.h"
#include "LevelSummary.h"
#include "LevelTable.h"
#include "game/LevelReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The level bot: plays the levels headless through the game's own rules and
// inputs, as a quick machine and as three human players, and prints, checks
// or tabulates what it found (USAGE below).
// --check asks that the bot win every seed, the untouched game end (won or
// lost) within four minutes on every seed, nobody win level 1 untouched and,
// after level 1, the untouched game be lost or score at most half the bot's
// mean; with --humans, that the human players keep to what the level set
// promises them (see LevelPromises).

namespace {

const char USAGE[] =
    "usage: cargotte-levelbot [--level N | --levels] [--seeds K] [--first-seed S]\n"
    "                         [--humans] [--check] [--table FILE]\n"
    "                         [--snapshot LEVEL TICK FILE] [--touch-log LEVEL FILE]\n"
    "\n"
    "Plays each level on seeds S .. S + K - 1 (default 1 .. 20) and once per seed\n"
    "without touching anything, and prints what it found. Run it from a directory\n"
    "that holds levels/ and media/ (the build directory).\n"
    "\n"
    "  --level N    play level N only (default: every level, --levels)\n"
    "  --seeds K    play K seeds (20)\n"
    "  --first-seed S  start at seed S (1)\n"
    "  --humans     play the human players instead: the one-finger player, the\n"
    "               stick player and the slower finger\n"
    "  --check      exit 1 unless the bot (with --humans: the human players) keeps\n"
    "               what the level set promises\n"
    "  --table FILE play the bot and the human players and write the level table\n"
    "               (markdown) to FILE\n"
    "  --snapshot LEVEL TICK FILE  save the screen of LEVEL at game tick TICK (BMP)\n"
    "  --touch-log LEVEL FILE      write the one-finger player's touches of LEVEL\n"
    "               on seed S to FILE, for a replay in a real window\n"
    "  --help       print this and exit\n";

const int TICK_LIMIT = 60000; // ten minutes of play

// Levels whose crates come too close together for the stick cursor: it needs
// a fifth of a second for every switch it passes on its way.
const std::set<int> STICK_EXCUSED = {};

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

// The one-finger player's touches of one run, for a replay in a real window:
// a comment line with the run's outcome, then one line per press or release,
//   <milliseconds from the level's first update> down <x> <y>
//   <milliseconds> up <x> <y>
// in game pixels of the 320 x 240 screen.
void writeTouchLog(const std::string& file, const BotRun& r) {
    std::ofstream out(file, std::ios::binary);
    out << "# level " << r.level << " seed " << r.seed << " " << (r.won ? "won" : "lost")
        << " score " << r.score << " lives " << r.livesLeft() << " ticks " << r.ticks << "\n";
    for (const PointerEvent& e : r.pointer) {
        out << e.update * 10 << (e.down ? " down " : " up ") << e.x << " " << e.y << "\n";
    }
}

// What the command line asks for.
struct Options {
    int onlyLevel = 0;
    int seeds = 20;
    unsigned first = 1;
    bool check = false;
    bool humans = false;
    std::string table;
    int snapshotLevel = 0;
    int snapshotTick = 0;
    std::string snapshotFile;
    int logLevel = 0;
    std::string logFile;
};

// Reads the arguments into options; false with the exit status when the
// run ends here (help asked for, or an argument not understood).
bool readOptions(int argc, char** argv, Options& o, int& status) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--level" && i + 1 < argc) {
            o.onlyLevel = std::atoi(argv[++i]);
        } else if (a == "--levels") {
            o.onlyLevel = 0;
        } else if (a == "--seeds" && i + 1 < argc) {
            o.seeds = std::atoi(argv[++i]);
        } else if (a == "--first-seed" && i + 1 < argc) {
            o.first = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--humans") {
            o.humans = true;
        } else if (a == "--table" && i + 1 < argc) {
            o.table = argv[++i];
        } else if (a == "--snapshot" && i + 3 < argc) {
            o.snapshotLevel = std::atoi(argv[++i]);
            o.snapshotTick = std::atoi(argv[++i]);
            o.snapshotFile = argv[++i];
        } else if (a == "--touch-log" && i + 2 < argc) {
            o.logLevel = std::atoi(argv[++i]);
            o.logFile = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::cout << USAGE;
            status = 0;
            return false;
        } else {
            std::cerr << "unknown argument " << a << "\n" << USAGE;
            status = 2;
            return false;
        }
    }
    return true;
}

// The levels to play: the one asked for, or every level file from 1 on.
std::vector<int> levelsToPlay(int onlyLevel) {
    std::vector<int> levels;
    if (onlyLevel > 0) {
        levels.push_back(onlyLevel);
    } else {
        for (int n = 1; exists(LevelSummary::levelPath(n)); ++n) {
            levels.push_back(n);
        }
    }
    return levels;
}

// The bot's and the untouched game's runs of a level on every seed, and
// their line of figures.
void playBot(LevelBot& bot, const Options& o, LevelSummary& s) {
    for (int k = 0; k < o.seeds; ++k) {
        s.bot.push_back(bot.play(s.level, o.first + k, false, TICK_LIMIT));
    }
    for (int k = 0; k < o.seeds; ++k) {
        s.idle.push_back(bot.play(s.level, o.first + k, true, TICK_LIMIT));
    }
    std::cout << LevelSummary::levelPath(s.level) << ": won " << s.wins() << "/" << o.seeds
              << ", crates " << LevelSummary::fixed(s.crates(), 1) << ", score "
              << LevelSummary::fixed(s.botScore(), 0) << ", lives left "
              << LevelSummary::fixed(s.livesLeft(), 2) << ", toggles/min "
              << LevelSummary::fixed(s.pace(), 1) << ", tightest "
              << LevelSummary::fixed(s.tightest(), 2) << " s, difficulty "
              << LevelSummary::fixed(s.difficulty(), 1) << "; untouched: score "
              << LevelSummary::fixed(s.idleScore(), 0) << ", lost " << s.idleLosses() << "/"
              << o.seeds << ", longest "
              << (s.idleLongest() < 0 ? std::string("never ends")
                                      : LevelSummary::fixed(s.idleLongest() / 100.0, 0) + " s")
              << std::endl;
}

// Every human player's runs of a level on every seed, a line each.
void playHumans(const Options& o, LevelSummary& s) {
    for (const PlayerModel& m : LevelSummary::humanModels()) {
        HumanPlayer player(m);
        std::vector<BotRun>& runs = s.humans[m.name];
        for (int k = 0; k < o.seeds; ++k) {
            runs.push_back(player.play(s.level, o.first + k, TICK_LIMIT));
        }
        std::cout
            << LevelSummary::levelPath(s.level) << ": " << m.name << ": won "
            << LevelSummary::winsOf(runs) << "/" << o.seeds << ", score "
            << LevelSummary::fixed(
                   LevelSummary::meanOf(runs, [](const BotRun& r) { return double(r.score); }), 0)
            << ", lives left "
            << LevelSummary::fixed(LevelSummary::meanOf(
                                       runs, [](const BotRun& r) { return double(r.livesLeft()); }),
                                   2)
            << ", lost a life or the level on " << LevelSummary::strugglesOf(runs) << std::endl;
    }
}

// The one-finger player's touches of one level and seed, written for a
// replay.
int writeLog(const Options& o) {
    HumanPlayer finger(PlayerModel::finger());
    const BotRun r = finger.play(o.logLevel, o.first, TICK_LIMIT);
    writeTouchLog(o.logFile, r);
    std::cout << LevelSummary::levelPath(o.logLevel) << ": seed " << o.first << ": "
              << (r.won ? "won" : "lost") << ", score " << r.score << ", lives left "
              << r.livesLeft() << ", " << r.pointer.size() / 2 << " touches in " << o.logFile
              << "\n";
    return 0;
}

} // namespace

// SDL's audio thread runs until the device is closed; ending the process with
// it open can let it fire while the libraries unload.
int finish(int status) {
    tamo::Application::getInstance()->getWindow().close();
    return status;
}

int run(int argc, char** argv);

int main(int argc, char** argv) {
    return finish(run(argc, argv));
}

int run(int argc, char** argv) {
    Options o;
    int status = 0;
    if (!readOptions(argc, argv, o, status)) {
        return status;
    }
    const std::vector<int> levels = levelsToPlay(o.onlyLevel);
    if (levels.empty() || !exists(LevelSummary::levelPath(levels.front()))) {
        std::cerr << "no level file "
                  << LevelSummary::levelPath(levels.empty() ? 1 : levels.front())
                  << " under the working directory\n";
        return 2;
    }
    int levelCount = 0;
    while (exists(LevelSummary::levelPath(levelCount + 1))) {
        ++levelCount;
    }
    std::set<int> stickExcused;
    for (int n = 1; n <= levelCount; ++n) {
        if (STICK_EXCUSED.count(n)) {
            stickExcused.insert(n);
        }
    }

    if (o.logLevel > 0) {
        return writeLog(o);
    }

    LevelBot bot;
    if (o.snapshotLevel > 0) {
        bot.setSnapshot(o.snapshotTick, o.snapshotFile);
        bot.play(o.snapshotLevel, o.first, false, o.snapshotTick + 1);
        std::cout << "saved " << o.snapshotFile << "\n";
        return 0;
    }

    const bool withBot = !o.humans || !o.table.empty();
    const bool withHumans = o.humans || !o.table.empty();
    int failures = 0;
    std::vector<LevelSummary> summaries;
    for (int level : levels) {
        LevelSummary s;
        s.level = level;
        s.facts = LevelSummary::factsOf(level);
        if (withBot) {
            playBot(bot, o, s);
        }
        if (withHumans) {
            playHumans(o, s);
        }
        if (o.check && withBot) {
            failures += LevelPromises::botFailures(s);
        }
        if (o.check && withHumans) {
            failures += LevelPromises::humanFailures(s, levelCount, stickExcused);
        }
        summaries.push_back(s);
    }
    if (!o.table.empty()) {
        LevelTable::write(o.table, summaries, o.first, o.seeds);
        std::cout << "wrote " << o.table << "\n";
    }
    return failures == 0 ? 0 : 1;
}
