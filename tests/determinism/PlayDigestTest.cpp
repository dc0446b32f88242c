// SPDX-License-Identifier: MIT
// A player's game must be the same on every machine: the rules run on 32-bit
// floats and glibc's rand(), and a compiler that fuses a multiply and an add
// on one architecture but not on another makes the crates drift apart there.
// Each run below plays one level from a fixed seed with scripted input, folds
// every tick's state into a running digest and compares it, every
// `kCheckpoint` ticks, with the digests kept in digests.txt. The levels are
// copies kept beside this test, so retuning the shipped levels leaves them
// alone.
//
// After a deliberate change to the rules, rewrite the file with
//   CARGOTTE_WRITE_DIGESTS=1 ./tests/determinism/determinism_tests
// on any architecture, and check that the others then agree.

#include "CarefulPlayer.h"
#include "Random.h"
#include "SceneDriver.h"
#include "ScratchLevelsTest.h"
#include "game/SceneGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kCheckpoint = 50;  // ticks between two kept digests
const int kTickLimit = 6000; // a minute of play at most
const std::string kDigestFile = std::string(DIGEST_FIXTURE_DIR) + "/digests.txt";

enum class Input { Careful, Taps, Stick };

struct PlayRun {
    const char* name;
    int level;
    unsigned seed;
    Input input;
};

// The fixed set: the first level, the board with the most objects and the
// level with the most trucks, played by a careful player, by blind taps and
// with the stick cursor.
const PlayRun kRuns[] = {
    {"level1-careful", 1, 1, Input::Careful}, {"level10-careful", 10, 2, Input::Careful},
    {"level10-taps", 10, 3, Input::Taps},     {"level19-careful", 19, 4, Input::Careful},
    {"level19-stick", 19, 5, Input::Stick},
};

// FNV-1a over the bytes of every value folded in; floats by their bit pattern
// so that a difference in the last place shows.
class Digest {
public:
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash = (hash ^ ((v >> (8 * i)) & 0xff)) * 0x100000001b3ull;
        }
    }
    void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
    void add(bool v) { add(static_cast<uint64_t>(v)); }
    void add(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        add(static_cast<uint64_t>(bits));
    }
    void add(const tamo::Vector2f& v) {
        add(v.x);
        add(v.y);
    }
    uint64_t value() const { return hash; }

private:
    uint64_t hash = 0xcbf29ce484222325ull;
};

// Everything the rules decide in a tick: the counters, every crate and
// truck (in the board's depth order), every switch and every effect.
void addState(Digest& d, const SceneGame& g) {
    d.add(g.getTick());
    d.add(g.getScore());
    d.add(g.getLivesLost());
    d.add(g.getTruckCount());
    d.add(g.getCrateSpeed());
    d.add(g.isEnding());
    d.add(g.isWon());
    for (const BoardObject* o : g.getObjects()) {
        if (o->kind != KIND_CRATE && o->kind != KIND_TRUCK) {
            continue;
        }
        d.add(o->kind);
        d.add(o->position);
        d.add(o->direction);
        d.add(o->colour);
        d.add(o->value);
        d.add(o->docked);
        d.add(o->cratesLeft);
        d.add(o->spawnCountdown);
    }
    for (const BoardObject* s : g.getSwitches()) {
        d.add(s->state);
    }
    for (const Effect& e : g.getEffects()) {
        d.add(e.position);
        d.add(e.velocity);
        d.add(e.delay);
    }
    d.add(static_cast<int>(g.getEffects().size()));
}

// The script's own chance, apart from the game's rand(): the same on every
// machine by construction.
class Script {
public:
    explicit Script(unsigned seed) : state(seed * 2654435761u + 1) {}
    unsigned next(unsigned below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }

private:
    uint32_t state;
};

// Plays one run and returns its digest at every checkpoint and at the end.
std::vector<uint64_t> play(const PlayRun& run) {
    SceneDriver driver;
    tamo::srand(run.seed);
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::level(run.level));
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_GAME, tamo::Message::score(0));
    driver.enter("game");
    SceneGame& g = *static_cast<SceneGame*>(driver.app->findScene("game"));

    Script script(run.seed);
    Digest digest;
    std::vector<uint64_t> kept;
    bool lifting = false;
    uint16_t held = 0;
    int wait = 0;
    for (int tick = 0; tick < kTickLimit; ++tick) {
        if (driver.current() != &g || g.getLevel() != run.level) {
            break; // the level is over and the game has moved on
        }
        if (lifting) {
            driver.lift();
            lifting = false;
        } else if (run.input == Input::Careful) {
            if (const BoardObject* s = CarefulPlayer::choice(g)) {
                const tamo::Vector2f at = g.toScreen(s->position);
                driver.touch(at.x, at.y);
                lifting = true;
            }
        } else if (wait > 0) {
            --wait;
        } else if (run.input == Input::Taps && !g.getSwitches().empty()) {
            auto s = g.getSwitches().begin();
            std::advance(s, script.next(static_cast<unsigned>(g.getSwitches().size())));
            const tamo::Vector2f at = g.toScreen((*s)->position);
            driver.touch(at.x + script.next(9) - 4.0f, at.y + script.next(9) - 4.0f);
            lifting = true;
            wait = 20 + static_cast<int>(script.next(120));
        } else if (run.input == Input::Stick) {
            static const uint16_t moves[] = {tamo::INPUT_RIGHT,   tamo::INPUT_UP,
                                             tamo::INPUT_LEFT,    tamo::INPUT_DOWN,
                                             tamo::INPUT_BUTTON2, tamo::INPUT_BUTTON2};
            held = held ? 0 : moves[script.next(6)];
            driver.hold(held);
            wait = held ? 3 + static_cast<int>(script.next(30))
                        : 5 + static_cast<int>(script.next(60));
        }
        driver.tick();
        if (tick % 10 == 0) {
            driver.draw();
        }
        if (driver.current() == &g && g.getLevel() == run.level) {
            addState(digest, g);
        }
        if ((tick + 1) % kCheckpoint == 0) {
            kept.push_back(digest.value());
        }
    }
    driver.release();
    kept.push_back(digest.value());
    return kept;
}

std::string hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// digests.txt: one line per run, its name and then its digests.
std::map<std::string, std::vector<std::string>> readDigests() {
    std::map<std::string, std::vector<std::string>> out;
    std::ifstream in(kDigestFile);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name, value;
        fields >> name;
        while (fields >> value) {
            out[name].push_back(value);
        }
    }
    return out;
}

class PlayDigest : public ScratchLevelsTest {
protected:
    void SetUp() override {
        ScratchLevelsTest::SetUp();
        for (int level : {1, 10, 19}) {
            const std::string name = "/levels/" + std::to_string(level) + ".lvl";
            std::ifstream in(std::string(DIGEST_FIXTURE_DIR) + name);
            ASSERT_TRUE(in) << "fixture level " << name << " missing";
            std::ofstream(scratch + name) << in.rdbuf();
        }
    }
};

TEST_F(PlayDigest, everyRunMatchesTheKeptDigests) {
    std::vector<std::pair<std::string, std::vector<uint64_t>>> played;
    for (const PlayRun& run : kRuns) {
        played.emplace_back(run.name, play(run));
    }

    if (std::getenv("CARGOTTE_WRITE_DIGESTS") != nullptr) {
        std::ofstream out(kDigestFile);
        out << "# Per-run play digests of PlayDigestTest.cpp: one every " << kCheckpoint
            << " ticks, then the last.\n";
        for (const auto& run : played) {
            out << run.first;
            for (uint64_t v : run.second) {
                out << ' ' << hex(v);
            }
            out << '\n';
        }
        ASSERT_TRUE(out.good()) << "could not write " << kDigestFile;
        GTEST_SKIP() << "digests written to " << kDigestFile;
    }

    const auto kept = readDigests();
    ASSERT_EQ(kept.size(), played.size()) << kDigestFile << " does not list every run";
    for (const auto& run : played) {
        SCOPED_TRACE(run.first);
        ASSERT_EQ(kept.count(run.first), 1u) << "no kept digests for this run";
        const std::vector<std::string>& want = kept.at(run.first);
        ASSERT_EQ(want.size(), run.second.size()) << "the run lasted a different number of ticks";
        for (size_t i = 0; i < want.size(); ++i) {
            ASSERT_EQ(hex(run.second[i]), want[i])
                << "play differs between ticks " << i * kCheckpoint << " and "
                << (i + 1) * kCheckpoint;
        }
    }
}

// The digest must see a change in any one crate: two runs that differ only
// in the seed of the game's rand() differ.
TEST_F(PlayDigest, aDifferentSeedGivesDifferentDigests) {
    PlayRun a = kRuns[1];
    PlayRun b = a;
    b.seed += 1000;
    EXPECT_NE(play(a).back(), play(b).back());
}

// The same run twice in one process gives the same digests: nothing left
// over from a run leaks into the next.
TEST_F(PlayDigest, aRunRepeatsInOneProcess) {
    EXPECT_EQ(play(kRuns[2]), play(kRuns[2]));
}

} // namespace
