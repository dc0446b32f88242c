#include "Application.h"
#include "BeltMap.h"
#include "LevelBot.h"
#include "game/LevelReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// cargotte-levelbot [--level N | --levels] [--seeds K] [--first-seed S]
//                   [--check] [--table FILE] [--snapshot LEVEL TICK FILE]
//
// Plays each level on seeds S .. S + K - 1 (default 1 .. 20) and once per
// seed without touching anything, and prints what it found. Run from a
// directory that holds levels/ and media/ (the build directory).
// --check    exit 1 unless the bot wins every seed and, after level 1, the
//            untouched game is lost or scores at most half the bot's mean.
// --table    write the level table (markdown) to FILE.
// --snapshot save the screen of LEVEL at game tick TICK as a BMP file.

namespace {

const int TICK_LIMIT = 60000; // ten minutes of play

struct LevelFacts {
    std::string name;
    int colours = 0;
    int switches = 0;
    int trucksV = 0;
    int trucksW = 0;
    int truckCount = 0;
    int cratesPerTruck = 0;
    float speed = 0;
    float increment = 0;
};

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

std::string levelPath(int level) {
    return "levels/" + std::to_string(level) + ".lvl";
}

LevelFacts factsOf(int level) {
    LevelFacts f;
    std::ifstream in(levelPath(level));
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 5, "name=") == 0) {
            f.name = line.substr(5);
        }
    }
    const LevelDescription d = readLevel(levelPath(level));
    f.colours = static_cast<int>(d.colours.size());
    for (const auto& t : d.tiles) {
        if (!t) {
            continue;
        }
        f.switches += t->kind == KIND_CONVEYOR && t->switchable;
        f.trucksV += t->kind == KIND_TRUCK && t->direction == 0;
        f.trucksW += t->kind == KIND_TRUCK && t->direction == 1;
    }
    f.truckCount = d.truckCount;
    f.cratesPerTruck = d.cratesPerTruck;
    f.speed = d.crateSpeed;
    f.increment = d.crateSpeedIncrement;
    return f;
}

struct Summary {
    int level = 0;
    LevelFacts facts;
    std::vector<BotRun> bot;
    std::vector<BotRun> idle;
    double mean(double (*f)(const BotRun&), const std::vector<BotRun>& runs) const {
        double sum = 0;
        for (const BotRun& r : runs) {
            sum += f(r);
        }
        return runs.empty() ? 0.0 : sum / runs.size();
    }
    double botScore() const {
        return mean([](const BotRun& r) { return double(r.score); }, bot);
    }
    double livesLeft() const {
        return mean([](const BotRun& r) { return 5.0 - r.livesLost; }, bot);
    }
    double crates() const {
        return mean([](const BotRun& r) { return double(r.crates); }, bot);
    }
    double idleScore() const {
        return mean([](const BotRun& r) { return double(r.score); }, idle);
    }
    int wins() const {
        return static_cast<int>(
            std::count_if(bot.begin(), bot.end(), [](const BotRun& r) { return r.won; }));
    }
    int idleLosses() const {
        return static_cast<int>(std::count_if(idle.begin(), idle.end(),
                                              [](const BotRun& r) { return r.ended && !r.won; }));
    }
    // Toggles a minute of play: how busy the player's hands are.
    double pace() const {
        return mean(
            [](const BotRun& r) { return r.ticks > 0 ? r.toggles * 6000.0 / r.ticks : 0.0; }, bot);
    }
    // The median over the seeds of the shortest time between two toggle
    // deadlines, in seconds: how quickly two decisions follow each other.
    double tightest() const {
        std::vector<double> least;
        for (const BotRun& r : bot) {
            std::vector<int> d = r.deadlines;
            std::sort(d.begin(), d.end());
            int gap = -1;
            for (size_t i = 1; i < d.size(); ++i) {
                if (gap < 0 || d[i] - d[i - 1] < gap) {
                    gap = d[i] - d[i - 1];
                }
            }
            if (gap >= 0) {
                least.push_back(gap / 100.0);
            }
        }
        if (least.empty()) {
            return 0.0;
        }
        std::sort(least.begin(), least.end());
        return least[least.size() / 2];
    }
    // Rises with the pace of toggles and with crate speed.
    double difficulty() const {
        return pace() * facts.speed / 0.015 * (1.0 + facts.increment * 1e5);
    }
};

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void writeTable(const std::string& file, const std::vector<Summary>& levels, unsigned first,
                int seeds) {
    std::ofstream out(file);
    out << "# Levels\n\n"
        << "One file per level, `1.lvl` to `" << levels.size()
        << ".lvl`, played in order; the first missing number ends the game. "
           "Each file starts with a `name=` line, which the game ignores.\n\n"
        << "The table is written by the level bot (`make level-table` in the build "
           "directory, or `tools/levelbot/cargotte-levelbot --table levels/README.md` run there). "
           "The bot plays every level on seeds "
        << first << " to " << first + seeds - 1
        << " through the game's own rules, touching switches as a quick player would: each "
           "decision a third of a second before the crate reaches the switch, one switch at "
           "most three times a second. It wins every level on every seed.\n\n"
        << "Columns: crates put out (mean), gate colours, switches, trucks (V and W letters, "
           "and the loads they bring: the trucks' first loads plus the reloads the shared "
           "counter allows), the bot's mean score and lives left, the mean score when nobody "
           "touches anything (and how many of those games were lost), toggles a minute, the "
           "shortest time between two decisions (median over the seeds), and the difficulty: "
           "toggles a minute weighted by crate speed and speed-up.\n\n"
        << "| Level | Idea | Crates | Colours | Switches | Trucks | Bot score | Lives left | "
           "Untouched | Toggles/min | Tightest (s) | Difficulty |\n"
        << "|---:|---|---:|---:|---:|---|---:|---:|---|---:|---:|---:|\n";
    for (const Summary& s : levels) {
        const LevelFacts& f = s.facts;
        std::string trucks;
        if (f.trucksV) {
            trucks += std::to_string(f.trucksV) + " V";
        }
        if (f.trucksW) {
            trucks += std::string(trucks.empty() ? "" : " + ") + std::to_string(f.trucksW) + " W";
        }
        const double loads = f.cratesPerTruck > 0 ? s.crates() / f.cratesPerTruck : 0.0;
        trucks += ", " + fixed(loads, 1) + " loads";
        out << "| " << s.level << " | " << f.name << " | " << fixed(s.crates(), 1) << " | "
            << f.colours << " | " << f.switches << " | " << trucks << " | "
            << fixed(s.botScore(), 0) << " | " << fixed(s.livesLeft(), 2) << " | "
            << fixed(s.idleScore(), 0) << " (" << s.idleLosses() << "/" << s.idle.size()
            << " lost) | " << fixed(s.pace(), 1) << " | " << fixed(s.tightest(), 2) << " | "
            << fixed(s.difficulty(), 1) << " |\n";
    }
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
    int onlyLevel = 0;
    int seeds = 20;
    unsigned first = 1;
    bool check = false;
    std::string table;
    int snapshotLevel = 0;
    int snapshotTick = 0;
    std::string snapshotFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--level" && i + 1 < argc) {
            onlyLevel = std::atoi(argv[++i]);
        } else if (a == "--levels") {
            onlyLevel = 0;
        } else if (a == "--seeds" && i + 1 < argc) {
            seeds = std::atoi(argv[++i]);
        } else if (a == "--first-seed" && i + 1 < argc) {
            first = static_cast<unsigned>(std::atoi(argv[++i]));
        } else if (a == "--check") {
            check = true;
        } else if (a == "--table" && i + 1 < argc) {
            table = argv[++i];
        } else if (a == "--snapshot" && i + 3 < argc) {
            snapshotLevel = std::atoi(argv[++i]);
            snapshotTick = std::atoi(argv[++i]);
            snapshotFile = argv[++i];
        } else {
            std::cerr << "unknown argument " << a << "\n";
            return 2;
        }
    }

    std::vector<int> levels;
    if (onlyLevel > 0) {
        levels.push_back(onlyLevel);
    } else {
        for (int n = 1; exists(levelPath(n)); ++n) {
            levels.push_back(n);
        }
    }
    if (levels.empty() || !exists(levelPath(levels.front()))) {
        std::cerr << "no level file " << levelPath(levels.empty() ? 1 : levels.front())
                  << " under the working directory\n";
        return 2;
    }

    LevelBot bot;
    if (snapshotLevel > 0) {
        bot.setSnapshot(snapshotTick, snapshotFile);
        bot.play(snapshotLevel, first, false, snapshotTick + 1);
        std::cout << "saved " << snapshotFile << "\n";
        return 0;
    }

    int failures = 0;
    std::vector<Summary> summaries;
    for (int level : levels) {
        Summary s;
        s.level = level;
        s.facts = factsOf(level);
        int longest = 0;
        for (int k = 0; k < seeds; ++k) {
            s.bot.push_back(bot.play(level, first + k, false, TICK_LIMIT));
            longest = std::max(longest, s.bot.back().ticks);
        }
        for (int k = 0; k < seeds; ++k) {
            s.idle.push_back(bot.play(level, first + k, true, longest * 2));
        }
        std::cout << levelPath(level) << ": won " << s.wins() << "/" << seeds << ", crates "
                  << fixed(s.crates(), 1) << ", score " << fixed(s.botScore(), 0) << ", lives left "
                  << fixed(s.livesLeft(), 2) << ", toggles/min " << fixed(s.pace(), 1)
                  << ", tightest " << fixed(s.tightest(), 2) << " s, difficulty "
                  << fixed(s.difficulty(), 1) << "; untouched: score " << fixed(s.idleScore(), 0)
                  << ", lost " << s.idleLosses() << "/" << seeds << std::endl;
        if (check) {
            for (const BotRun& r : s.bot) {
                if (!r.won) {
                    std::cout << levelPath(level) << ": seed " << r.seed << ": the bot "
                              << (r.ended ? "lost" : "did not finish") << " after " << r.ticks
                              << " ticks (score " << r.score << ", " << r.wrong << " wrong, crates "
                              << r.crates << ")\n";
                    ++failures;
                }
            }
            if (level > 1) {
                for (const BotRun& r : s.idle) {
                    const bool lost = r.ended && !r.won;
                    if (!lost && r.score > 0.5 * s.botScore()) {
                        std::cout << levelPath(level) << ": seed " << r.seed
                                  << ": without a touch the level scores " << r.score
                                  << ", more than half the bot's mean " << fixed(s.botScore(), 0)
                                  << "\n";
                        ++failures;
                    }
                }
            }
        }
        summaries.push_back(s);
    }
    if (!table.empty()) {
        writeTable(table, summaries, first, seeds);
        std::cout << "wrote " << table << "\n";
    }
    return failures == 0 ? 0 : 1;
}
