// SPDX-License-Identifier: MIT
#include "LevelChecker.h"
#include "BeltMap.h"
#include "PictureSizes.h"
#include "game/LevelReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Looks for the text as a substring of each message, so a test passes whatever stands before or
// after it and whatever else the checker reports. An empty list gives false.
bool mentions(const std::vector<std::string>& messages, const std::string& text) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](const std::string& m) { return m.find(text) != std::string::npos; });
}

// Puts one message on each line for the failure output; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const std::string& m : messages) {
        all += m + "\n";
    }
    return all;
}

// Each fixture is the first level with one fault put in.
TEST(LevelChecker, NamesTheCellAndTheReasonOfEachBrokenFixture) {
    // "." is relative to the working directory, as are the "levels/" paths further down, so both
    // resolve only when the tests run from the directory that holds them.
    const PictureSizes pictures(".");
    const LevelChecker checker(pictures);
    // A file may stand here more than once: "gate" has two rows, because its one fault must be
    // reported both at the gate and at the truck.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"offboard", "offboard.lvl: cell (9, 11) 'B': the belt leads off the board at (10, 11)"},
        {"exit", "exit.lvl: cell (4, 10) 'V': the truck's exit (6, 10) is not a belt"},
        {"outside", "outside.lvl: cell (5, 17) 'B': the letter lies outside the 18 x 17 grid"},
        {"screen", "screen.lvl: cell (2, 2) 'B': the belt reaches outside the screen"},
        {"score", "score.lvl: cell (3, 13) 'B': the belt lies under the score"},
        {"pause", "pause.lvl: cell (16, 8) 'B': the belt lies under the pause button"},
        {"quit", "quit.lvl: cell (15, 7) 'B': the belt lies under the quit button"},
        {"gate", "gate.lvl: cell (11, 8) 'L': no crate can reach this green gate"},
        {"gate", "gate.lvl: cell (4, 10) 'V': the truck's crates can reach no green gate"},
        {"switch", "switch.lvl: cell (12, 6) 'F': no crate can reach this switch"},
        {"circle", "circle.lvl: cell (9, 11) 'B': the belt runs in a circle with no switch on it"},
        {"hidden", "hidden.lvl: cell (9, 10) 'F': the switch is hidden under the blue gate at "
                   "(7, 12), so a player cannot see or touch it"},
        {"undertruck", "undertruck.lvl: cell (6, 9) 'F': the switch is hidden under the docked "
                       "truck of (4, 10)"},
        {"crowded", "crowded.lvl: cell (10, 8) 'L': the gate is crowded: the blue gate at (9, 7) "
                    "stands in the neighbouring cell"},
        {"covered", "covered.lvl: cell (4, 10) 'V': the docked truck covers part of the blue gate "
                    "at (7, 8)"},
        {"shadowed", "shadowed.lvl: cell (8, 6) 'G': a third or more of the switch is hidden "
                     "under the docked truck of (5, 7)"},
        {"idlecircle", "idlecircle.lvl: cell (5, 9) 'V': left alone, the truck's crates circle for "
                       "ever through (7, 9)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto messages = checker.check(std::string(LEVEL_FIXTURES) + "/" + c.file + ".lvl");
        // EXPECT lets the loop go on to the other fixtures after a failure, and the trace names
        // the file that failed.
        EXPECT_TRUE(mentions(messages, c.message)) << joined(messages);
    }
}

TEST(LevelChecker, FaultsOfTheParametersAndTheFile) {
    const PictureSizes pictures(".");
    const LevelChecker checker(pictures);
    EXPECT_TRUE(mentions(checker.check("levels/nonexistent.lvl"), "cannot be read"));
    EXPECT_TRUE(mentions(checker.checkText("t", "width=18\nheight=2\n"), "no tiles line"));
    // The tiles line holds 18 * 14 = 252 dots, a full grid with nothing on it. One text thus shows
    // three faults together: a key after the tiles, no cratespeed and no truck.
    const auto late = checker.checkText(
        "t", "width=18\nheight=14\ntiles=" + std::string(18 * 14, '.') + "\ncrateinterval=5\n");
    EXPECT_TRUE(mentions(late, "\"crateinterval\" comes after the tiles line")) << joined(late);
    EXPECT_TRUE(mentions(late, "cratespeed must be above 0"));
    EXPECT_TRUE(mentions(late, "there is no truck"));
    const auto narrow = checker.checkText("t", "width=10\nheight=2\ntiles=..\n");
    EXPECT_TRUE(mentions(narrow, "width is 10, the board needs 18")) << joined(narrow);
    // With height 1, row 0 is also the last row, so a gate letter there has no row below it.
    const auto low = checker.checkText("t", "width=18\nheight=1\ntiles=K\n");
    EXPECT_TRUE(mentions(low, "cell (0, 0) 'K': the gate would stand below the last row"))
        << joined(low);
}

// Without measured pictures the checker cannot vouch for the screen.
TEST(LevelChecker, ReportsPicturesItCannotMeasure) {
    // A directory that does not exist must not stop the construction; the complaint comes later,
    // from check(). The level is a shipped one, which PassesEveryShippedLevel expects to give no
    // messages once the pictures are measured.
    const PictureSizes none("no-such-directory");
    const LevelChecker checker(none);
    const auto messages = checker.check("levels/1.lvl");
    EXPECT_TRUE(mentions(messages, "cannot measure the picture \"conveyor 02\""))
        << joined(messages);
}

TEST(LevelChecker, PassesEveryShippedLevel) {
    const PictureSizes pictures(".");
    const LevelChecker checker(pictures);
    // Has no upper bound: the first number whose level reads without tiles ends the loop, whether
    // the file is missing or refused.
    for (int level = 1;; ++level) {
        const std::string path = "levels/" + std::to_string(level) + ".lvl";
        if (readLevel(path).tiles.empty()) {
            // Here level - 1 levels have been checked. If 21 is the first without tiles, 20
            // passes; a shipped level 7 that cannot be read would stop the loop at 6 and fail here
            // instead of ending the test quietly.
            EXPECT_GE(level - 1, 20) << "fewer than twenty levels";
            break;
        }
        const auto messages = checker.check(path);
        EXPECT_TRUE(messages.empty()) << joined(messages);
    }
}

// A switch whose one way loops back and whose other way reaches two gates.
TEST(BeltMap, DistancesChooseTheShorterWayAndIgnoreDeadEnds) {
    // Each row is padded with dots to 18 cells, which gives 4 * 18 = 72. A row must not be longer
    // than 18, or the unsigned subtraction wraps round.
    std::string tiles;
    for (std::string row : {"", "..J", "BBFB.R", "..B"}) {
        tiles += row + std::string(18 - row.size(), '.');
    }
    std::istringstream in("width=18\nheight=4\ntiles=" + tiles + "\n");
    const LevelDescription level = readLevel(in);
    // The map is built from these tiles, so the test stops here if the reader refused the grid.
    ASSERT_EQ(level.tiles.size(), 72u);
    const BeltMap map(level.tiles, 18, 4);
    // F at (2, 2) arrives in direction 0: true goes up to (2, 1), the blue
    // gate; false goes down to (2, 3), a belt that leads off the board.
    EXPECT_EQ(map.distanceToColour(0, 2, 0), 3);
    // One step up from the switch; the start at (0, 2) adds the steps to (1, 2) and (2, 2), which
    // makes the 3 above. The way down reaches no gate and does not spoil either result.
    EXPECT_EQ(map.distanceToColour(2, 2, 0), 1);
    EXPECT_EQ(map.distanceToColour(2, 3, 0), BeltMap::UNREACHABLE);
    // The red gate at (5, 2) is behind a gap at (4, 2): nothing reaches it.
    EXPECT_EQ(map.distanceToColour(3, 2, 4), BeltMap::UNREACHABLE);
    // A start on the gate itself counts as 0 steps, even though no belt leads there.
    EXPECT_EQ(map.distanceToColour(5, 2, 4), 0);
    // The start cell counts, and so do both ways of the switch. The belt at (3, 2) is missing
    // because the switch sends crates up or down, never straight on.
    const std::vector<int> reached = map.reachableFrom(0, 2);
    EXPECT_EQ(reached.size(), 5u); // (0,2) (1,2) (2,2) (2,1) (2,3)
    // An empty cell and a column one past the right edge both give null, so null alone does not
    // tell them apart.
    EXPECT_EQ(map.at(4, 2), nullptr);
    EXPECT_EQ(map.at(18, 0), nullptr);
    // Directions here are 0 to the right, 1 up and 3 down, so true leads to (2, 1) and false to
    // (2, 3).
    EXPECT_EQ(BeltMap::turnOf(*map.at(2, 2), true), 1);
    EXPECT_EQ(BeltMap::turnOf(*map.at(2, 2), false), 3);
}

} // namespace
