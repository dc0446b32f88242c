// SPDX-License-Identifier: MIT
#include "Application.h"
#include "BeltMap.h"
#include "HumanPlayer.h"
#include "LevelBot.h"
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

// cargotte-levelbot [--level N | --levels] [--seeds K] [--first-seed S]
//                   [--humans] [--check] [--table FILE]
//                   [--snapshot LEVEL TICK FILE] [--touch-log LEVEL FILE]
//
// Plays each level on seeds S .. S + K - 1 (default 1 .. 20) and once per
// seed without touching anything, and prints what it found. Run from a
// directory that holds levels/ and media/ (the build directory).
// --humans   play the three human players instead: the one-finger player,
//            the stick player and the slower finger.
// --check    exit 1 unless the bot wins every seed, the untouched game ends
//            (won or lost) within four minutes on every seed, nobody wins
//            level 1 untouched and, after level 1, the untouched game is
//            lost or scores at most half the bot's mean;
//            with --humans, unless the human players keep to what the level
//            set promises them (see humanFailures).
// --table    play the bot and the human players and write the level table
//            (markdown) to FILE.
// --snapshot save the screen of LEVEL at game tick TICK as a BMP file.
// --touch-log  play LEVEL on seed S with the one-finger player and write its
//            touches to FILE (see writeTouchLog).

namespace {

const int TICK_LIMIT = 60000; // ten minutes of play
// A game nobody touches must be over, won or lost, within four minutes: a
// player who walks away comes back to a result, not to crates circling.
const int IDLE_LIMIT = 24000;

// Levels whose crates come too close together for the stick cursor: it needs
// a fifth of a second for every switch it passes on its way.
const std::set<int> STICK_EXCUSED = {};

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
    std::map<std::string, std::vector<BotRun>> humans; // by PlayerModel name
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
    // The longest untouched game in ticks, or -1 when one of them never ended.
    int idleLongest() const {
        int longest = 0;
        for (const BotRun& r : idle) {
            if (!r.ended) {
                return -1;
            }
            longest = std::max(longest, r.ticks);
        }
        return longest;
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

double meanOf(const std::vector<BotRun>& runs, double (*f)(const BotRun&)) {
    double sum = 0;
    for (const BotRun& r : runs) {
        sum += f(r);
    }
    return runs.empty() ? 0.0 : sum / runs.size();
}

int winsOf(const std::vector<BotRun>& runs) {
    return static_cast<int>(
        std::count_if(runs.begin(), runs.end(), [](const BotRun& r) { return r.won; }));
}

// Runs in which the player felt the level: it lost a life, or the level.
int strugglesOf(const std::vector<BotRun>& runs) {
    return static_cast<int>(std::count_if(
        runs.begin(), runs.end(), [](const BotRun& r) { return !r.won || r.livesLost > 0; }));
}

const std::vector<PlayerModel>& humanModels() {
    static const std::vector<PlayerModel> models = {
        PlayerModel::finger(), PlayerModel::stickPlayer(), PlayerModel::slowFinger()};
    return models;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The first third of the set, and where its last third begins.
int firstThird(int levels) {
    return levels / 3;
}
int lastThirdFrom(int levels) {
    return levels - levels / 3 + 1;
}

// What the level set promises the human players on a level; prints each
// broken promise and returns how many there are. The one-finger player wins
// every level on every seed; the stick player wins the first eight levels
// and every other level not excused (its cursor cannot serve them in time);
// the slower finger wins the first third on every seed and, on the last
// third, loses a life or the level on most seeds.
int humanFailures(const Summary& s, int levels, const std::set<int>& stickExcused) {
    int failures = 0;
    auto mustWinAll = [&](const std::string& who) {
        auto found = s.humans.find(who);
        if (found == s.humans.end()) {
            return;
        }
        for (const BotRun& r : found->second) {
            if (!r.won) {
                std::cout << levelPath(s.level) << ": seed " << r.seed << ": the " << who
                          << " player " << (r.ended ? "lost" : "did not finish") << " after "
                          << r.ticks << " ticks (score " << r.score << ", " << r.wrong
                          << " wrong, crates " << r.crates << ")\n";
                ++failures;
            }
        }
    };
    mustWinAll("finger");
    if (s.level <= 8 || stickExcused.count(s.level) == 0) {
        mustWinAll("stick");
    }
    if (s.level <= firstThird(levels)) {
        mustWinAll("slow");
    }
    auto slow = s.humans.find("slow");
    if (s.level >= lastThirdFrom(levels) && slow != s.humans.end()) {
        const int struggles = strugglesOf(slow->second);
        if (2 * struggles <= static_cast<int>(slow->second.size())) {
            std::cout << levelPath(s.level) << ": the slow player loses a life or the level on "
                      << "only " << struggles << " of " << slow->second.size()
                      << " seeds; the last third of the set should be harder for it\n";
            ++failures;
        }
    }
    return failures;
}

void writeTable(const std::string& file, const std::vector<Summary>& levels, unsigned first,
                int seeds) {
    std::ofstream out(file);
    const int count = static_cast<int>(levels.size());
    out << "# Levels\n\n"
        << "One file per level, `1.lvl` to `" << levels.size()
        << ".lvl`, played in order; the first missing number ends the game. "
           "Each file starts with a `name=` line, which the game ignores.\n\n"
        << "The table is written by the level bot (`make level-table` in the build "
           "directory, or `tools/levelbot/cargotte-levelbot --table levels/README.md` run there). "
           "Every level is played on seeds "
        << first << " to " << first + seeds - 1
        << " through the game's own rules and inputs by four players:\n\n"
           "- The bot touches switches as a quick machine would: each decision a third of a "
           "second before the crate reaches the switch, one switch at most three times a "
           "second, touches a tenth of a second apart. It wins every level on every seed.\n"
           "- The finger is one person's finger: it acts on what the board shows no sooner "
           "than 250 ms after seeing it, travels between switches in the time of Fitts' law "
           "(100 ms + 150 ms × log2(1 + distance ÷ 20 px)), presses for 80 ms and makes one "
           "touch at a time. It wins every level on every seed.\n"
           "- The stick player moves the cursor from switch to switch with taps of the stick, "
           "as the game moves it, and presses button 2: each tap, and the press, no sooner "
           "than 250 ms after it saw the cursor's last step and the board. It wins every "
           "level on every seed: on these boards one tap mostly takes the cursor to the "
           "switch it wants, so it keeps up with a finger.\n"
           "- The slow finger is a casual player: 450 ms reactions and 250 ms a bit of Fitts' "
           "law. It wins the first third of the set (levels 1 to "
        << firstThird(count) << ") on every seed; from level " << lastThirdFrom(count)
        << " on it loses lives or the level on most seeds.\n\n"
        << "`tools/replay/replay.sh` plays the finger's touches of one level and seed again, in "
           "real time, into the game in a real window; the suite does so for levels 1, 11 and "
           "22 and checks that the game ends as it did headless.\n\n"
        << "Columns: crates put out (mean), gate colours, switches, trucks (V and W letters, "
           "and the loads they bring: the trucks' first loads plus the reloads the shared "
           "counter allows), the bot's mean score and lives left, the mean score when nobody "
           "touches anything (and how many of those games were lost), how long the longest "
           "of those untouched games lasts until it is won or lost, toggles a minute, the "
           "shortest time between two decisions (median over the seeds), each human player's "
           "wins, mean score and mean lives left, and the difficulty: "
           "toggles a minute weighted by crate speed and speed-up.\n\n"
        << "| Level | Idea | Crates | Colours | Switches | Trucks | Bot score | Lives left | "
           "Untouched | Untouched ends (s) | Toggles/min | Tightest (s) | "
           "Finger wins | Finger score | Finger lives | Stick wins | Stick score | Stick lives | "
           "Slow wins | Slow score | Slow lives | Difficulty |\n"
        << "|---:|---|---:|---:|---:|---|---:|---:|---|---:|---:|---:|"
           "---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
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
            << " lost) | "
            << (s.idleLongest() < 0 ? std::string("never") : fixed(s.idleLongest() / 100.0, 0))
            << " | " << fixed(s.pace(), 1) << " | " << fixed(s.tightest(), 2) << " | ";
        for (const PlayerModel& m : humanModels()) {
            auto found = s.humans.find(m.name);
            static const std::vector<BotRun> none;
            const std::vector<BotRun>& runs = found == s.humans.end() ? none : found->second;
            out << winsOf(runs) << "/" << runs.size() << " | "
                << fixed(meanOf(runs, [](const BotRun& r) { return double(r.score); }), 0) << " | "
                << fixed(meanOf(runs, [](const BotRun& r) { return 5.0 - r.livesLost; }), 2)
                << " | ";
        }
        out << fixed(s.difficulty(), 1) << " |\n";
    }
}

// The one-finger player's touches of one run, for a replay in a real window:
// a comment line with the run's outcome, then one line per press or release,
//   <milliseconds from the level's first update> down <x> <y>
//   <milliseconds> up <x> <y>
// in game pixels of the 320 x 240 screen.
void writeTouchLog(const std::string& file, const BotRun& r) {
    std::ofstream out(file);
    out << "# level " << r.level << " seed " << r.seed << " " << (r.won ? "won" : "lost")
        << " score " << r.score << " lives " << 5 - r.livesLost << " ticks " << r.ticks << "\n";
    for (const PointerEvent& e : r.pointer) {
        out << e.update * 10 << (e.down ? " down " : " up ") << e.x << " " << e.y << "\n";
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
    bool humans = false;
    std::string table;
    int snapshotLevel = 0;
    int snapshotTick = 0;
    std::string snapshotFile;
    int logLevel = 0;
    std::string logFile;
    std::set<int> stickExcused;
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
        } else if (a == "--humans") {
            humans = true;
        } else if (a == "--table" && i + 1 < argc) {
            table = argv[++i];
        } else if (a == "--snapshot" && i + 3 < argc) {
            snapshotLevel = std::atoi(argv[++i]);
            snapshotTick = std::atoi(argv[++i]);
            snapshotFile = argv[++i];
        } else if (a == "--touch-log" && i + 2 < argc) {
            logLevel = std::atoi(argv[++i]);
            logFile = argv[++i];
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
    int levelCount = 0;
    while (exists(levelPath(levelCount + 1))) {
        ++levelCount;
    }
    for (int n = 1; n <= levelCount; ++n) {
        if (STICK_EXCUSED.count(n)) {
            stickExcused.insert(n);
        }
    }

    if (logLevel > 0) {
        HumanPlayer finger(PlayerModel::finger());
        const BotRun r = finger.play(logLevel, first, TICK_LIMIT);
        writeTouchLog(logFile, r);
        std::cout << levelPath(logLevel) << ": seed " << first << ": " << (r.won ? "won" : "lost")
                  << ", score " << r.score << ", lives left " << 5 - r.livesLost << ", "
                  << r.pointer.size() / 2 << " touches in " << logFile << "\n";
        return 0;
    }

    LevelBot bot;
    if (snapshotLevel > 0) {
        bot.setSnapshot(snapshotTick, snapshotFile);
        bot.play(snapshotLevel, first, false, snapshotTick + 1);
        std::cout << "saved " << snapshotFile << "\n";
        return 0;
    }

    const bool playBot = !humans || !table.empty();
    const bool playHumans = humans || !table.empty();
    int failures = 0;
    std::vector<Summary> summaries;
    for (int level : levels) {
        Summary s;
        s.level = level;
        s.facts = factsOf(level);
        if (playBot) {
            for (int k = 0; k < seeds; ++k) {
                s.bot.push_back(bot.play(level, first + k, false, TICK_LIMIT));
            }
            for (int k = 0; k < seeds; ++k) {
                s.idle.push_back(bot.play(level, first + k, true, TICK_LIMIT));
            }
            std::cout << levelPath(level) << ": won " << s.wins() << "/" << seeds << ", crates "
                      << fixed(s.crates(), 1) << ", score " << fixed(s.botScore(), 0)
                      << ", lives left " << fixed(s.livesLeft(), 2) << ", toggles/min "
                      << fixed(s.pace(), 1) << ", tightest " << fixed(s.tightest(), 2)
                      << " s, difficulty " << fixed(s.difficulty(), 1) << "; untouched: score "
                      << fixed(s.idleScore(), 0) << ", lost " << s.idleLosses() << "/" << seeds
                      << ", longest "
                      << (s.idleLongest() < 0 ? std::string("never ends")
                                              : fixed(s.idleLongest() / 100.0, 0) + " s")
                      << std::endl;
        }
        if (playHumans) {
            for (const PlayerModel& m : humanModels()) {
                HumanPlayer player(m);
                std::vector<BotRun>& runs = s.humans[m.name];
                for (int k = 0; k < seeds; ++k) {
                    runs.push_back(player.play(level, first + k, TICK_LIMIT));
                }
                std::cout << levelPath(level) << ": " << m.name << ": won " << winsOf(runs) << "/"
                          << seeds << ", score "
                          << fixed(meanOf(runs, [](const BotRun& r) { return double(r.score); }), 0)
                          << ", lives left "
                          << fixed(meanOf(runs, [](const BotRun& r) { return 5.0 - r.livesLost; }),
                                   2)
                          << ", lost a life or the level on " << strugglesOf(runs) << std::endl;
            }
        }
        if (check && playBot) {
            for (const BotRun& r : s.bot) {
                if (!r.won) {
                    std::cout << levelPath(level) << ": seed " << r.seed << ": the bot "
                              << (r.ended ? "lost" : "did not finish") << " after " << r.ticks
                              << " ticks (score " << r.score << ", " << r.wrong << " wrong, crates "
                              << r.crates << ")\n";
                    ++failures;
                }
            }
            for (const BotRun& r : s.idle) {
                if (!r.ended || r.ticks > IDLE_LIMIT) {
                    std::cout << levelPath(level) << ": seed " << r.seed
                              << ": without a touch the level "
                              << (r.ended ? "lasts " + std::to_string(r.ticks / 100) + " s"
                                          : std::string("never ends"))
                              << "; it must be won or lost within " << IDLE_LIMIT / 100 << " s\n";
                    ++failures;
                }
            }
            // The first level teaches the one verb: nobody wins it without
            // flipping its switch.
            if (level == 1) {
                for (const BotRun& r : s.idle) {
                    if (r.won) {
                        std::cout << levelPath(level) << ": seed " << r.seed
                                  << ": the first level is won without a touch\n";
                        ++failures;
                    }
                }
            } else {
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
        if (check && playHumans) {
            failures += humanFailures(s, levelCount, stickExcused);
        }
        summaries.push_back(s);
    }
    if (!table.empty()) {
        writeTable(table, summaries, first, seeds);
        std::cout << "wrote " << table << "\n";
    }
    return failures == 0 ? 0 : 1;
}
