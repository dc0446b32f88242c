// SPDX-License-Identifier: MIT
#include "game/LevelReader.h"
#include "game/PictureLookup.h"

#include "TestFiles.h"
#include "WithoutWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Feeds the text to the stream overload of readLevel, so the cases need no file on disk; the
// overload that takes a path has a test of its own further down.
LevelDescription parse(const std::string& text) {
    std::istringstream in(text);
    return readLevel(in);
}

// A board string with the given characters at the given positions, dots
// elsewhere.
std::string board(size_t length, std::initializer_list<std::pair<size_t, char>> cells) {
    // Positions count along rows of 18 characters, whatever the width of the level: 21 is column 3
    // of row 1. They are not checked, so each must be less than length.
    std::string s(length, '.');
    for (const auto& cell : cells) {
        s[cell.first] = cell.second;
    }
    return s;
}

// Must stand before the tiles line, because a board is decoded with the values read up to then.
// Two rows of 18 make the 36 characters that the boards built on it have.
const std::string HEAD = "width=18\nheight=2\ncrateinterval=300\ncratespertruck=4\n";

// One input with the expectations for it. The std::function lets lambdas, each of a type of its
// own, share one array.
struct FormatCase {
    const char* name;
    std::string text;
    std::function<void(const LevelDescription&)> check;
};

TEST(LevelReader, ReadsTheFormatAsWritten) {
    const FormatCase cases[] = {
        {"direction-1 gate stands one row below its letter",
         HEAD + "tiles=" + board(36, {{3, 'K'}}),
         [](const LevelDescription& d) {
             // Stops the check here if the grid is missing or short, since indexing past the end
             // of the vector would be undefined.
             ASSERT_EQ(d.tiles.size(), 36u);
             EXPECT_EQ(d.tiles[3], nullptr);
             // The letter is at 3, which is column 3 of row 0; one row down is 3 + 18 = 21.
             const BoardObject* gate = d.tiles[21].get();
             ASSERT_NE(gate, nullptr);
             EXPECT_EQ(gate->kind, KIND_GATE);
             EXPECT_EQ(gate->direction, 1);
             EXPECT_EQ(gate->colour, 0);
             EXPECT_FLOAT_EQ(gate->position.x, 3.0f);
             EXPECT_FLOAT_EQ(gate->position.y, 1.0f);
             EXPECT_EQ(d.colours, std::vector<int>{0});
         }},
        {"truck V docks one column right of its letter",
         HEAD + "tiles=" + board(36, {{19, 'V'}, {5, 'J'}}),
         [](const LevelDescription& d) {
             // Position 19 is column 1 of row 1, so the home column is 2, and the truck starts
             // five columns left of it at 2 - 5 = -3. The J is on the board because a truck gets
             // an empty load when there is no gate, and cratesLeft would then be 0 instead of 4.
             const BoardObject* truck = d.tiles[19].get();
             ASSERT_NE(truck, nullptr);
             EXPECT_EQ(truck->kind, KIND_TRUCK);
             EXPECT_EQ(truck->direction, 0);
             EXPECT_FLOAT_EQ(truck->home.x, 2.0f);
             EXPECT_FLOAT_EQ(truck->home.y, 1.0f);
             EXPECT_FLOAT_EQ(truck->position.x, -3.0f);
             EXPECT_FLOAT_EQ(truck->position.y, 1.0f);
             EXPECT_FLOAT_EQ(truck->speed, 0.02f);
             EXPECT_EQ(truck->crateInterval, 300);
             // The exact start value is not fixed, only its range: from 0 up to, but not
             // including, the crate interval.
             EXPECT_GE(truck->spawnCountdown, 0);
             EXPECT_LT(truck->spawnCountdown, 300);
             EXPECT_EQ(truck->cratesLeft, 4);
             EXPECT_EQ(truck->cratesPerTruck, 4);
             EXPECT_EQ(truck->delayReset, 500);
             EXPECT_FALSE(truck->docked);
         }},
        {"truck W starts five rows below its home",
         HEAD + "tiles=" + board(36, {{22, 'W'}, {5, 'J'}}),
         [](const LevelDescription& d) {
             // Position 22 is column 4 of row 1. Unlike V, this truck has its home in the cell of
             // its letter. It starts at y = 1 + 5 = 6, and the negative speed points back up to y
             // = 1.
             const BoardObject* truck = d.tiles[22].get();
             ASSERT_NE(truck, nullptr);
             EXPECT_EQ(truck->direction, 1);
             EXPECT_FLOAT_EQ(truck->home.x, 4.0f);
             EXPECT_FLOAT_EQ(truck->home.y, 1.0f);
             EXPECT_FLOAT_EQ(truck->position.x, 4.0f);
             EXPECT_FLOAT_EQ(truck->position.y, 6.0f);
             EXPECT_FLOAT_EQ(truck->speed, -0.02f);
         }},
        {"conveyor and switch letters in all four directions", HEAD + "tiles=BCDEFGHI",
         [](const LevelDescription& d) {
             for (int i = 0; i < 8; ++i) {
                 const BoardObject* c = d.tiles[i].get();
                 ASSERT_NE(c, nullptr);
                 EXPECT_EQ(c->kind, KIND_CONVEYOR);
                 EXPECT_EQ(c->direction, i % 4);
                 EXPECT_EQ(c->switchable, i >= 4);
                 EXPECT_TRUE(c->state);
                 EXPECT_EQ(c->link, nullptr);
             }
         }},
        {"colours are sorted and distinct",
         HEAD + "tiles=" + board(36, {{0, 'R'}, {1, 'J'}, {2, 'R'}, {3, 'S'}}),
         [](const LevelDescription& d) {
             // J is colour 0, while R and S are the two directions of colour 4, so three letters
             // of that colour leave a single entry.
             EXPECT_EQ(d.colours, (std::vector<int>{0, 4}));
         }},
        {"all six gate colours", HEAD + "tiles=JLNPRTKMOQSU",
         [](const LevelDescription& d) {
             EXPECT_EQ(d.colours, (std::vector<int>{0, 1, 2, 3, 4, 5}));
             // The first six letters are direction-0 gates and stay in row 0. The other six are
             // direction-1 gates in columns 6 to 11 and land a row lower, hence the 18 + 6 + i: M,
             // at column 7, is found at 25 with colour 1.
             for (int i = 0; i < 6; ++i) {
                 EXPECT_EQ(d.tiles[i]->colour, i);
                 EXPECT_EQ(d.tiles[18 + 6 + i]->colour, i);
             }
         }},
        {"speeds are scaled", "cratespeed=150000\ncratespeedincrement=100\n",
         [](const LevelDescription& d) {
             // The two keys have different scales: the speed is divided by ten million, the
             // increment by a hundred million.
             EXPECT_FLOAT_EQ(d.crateSpeed, 0.015f);
             EXPECT_FLOAT_EQ(d.crateSpeedIncrement, 0.000001f);
         }},
        {"blanks around the equals sign make another key", "width=18\nwidth = 5\nheight =7\n",
         [](const LevelDescription& d) {
             // The second line sets the key "width " with its blank, which is not known, so the 18
             // stays. The height is lost in the same way and keeps its default of 0.
             EXPECT_EQ(d.width, 18);
             EXPECT_EQ(d.height, 0);
         }},
        {"later lines overwrite, keys are case-sensitive",
         "amountoftrucks=3\namountoftrucks=5\nTruckDelay=9\ntruckdelay=7",
         [](const LevelDescription& d) {
             EXPECT_EQ(d.truckCount, 5);
             EXPECT_EQ(d.truckDelay, 7);
         }},
        {"last line without a line end, carriage returns, blanks before numbers",
         "cratespertruck=  12\r\ncrateinterval=+40xyz\nheight=3",
         [](const LevelDescription& d) {
             // Reading skips leading blanks, takes a sign and stops at the first character that is
             // no digit, so neither the carriage return nor "xyz" spoils the number.
             EXPECT_EQ(d.cratesPerTruck, 12);
             EXPECT_FLOAT_EQ(d.crateInterval, 40.0f);
             EXPECT_EQ(d.height, 3);
         }},
        {"a value that is not a number reads as 0",
         "width=18\nwidth=abc\nheight=-\ncratespeed=x1\n",
         [](const LevelDescription& d) {
             // A bad value still overwrites: the 18 read before it does not survive.
             EXPECT_EQ(d.width, 0);
             EXPECT_EQ(d.height, 0);
             EXPECT_FLOAT_EQ(d.crateSpeed, 0.0f);
         }},
        {"the board is decoded with the values read before it",
         "width=18\nheight=1\ntiles=B\nheight=4\n",
         [](const LevelDescription& d) {
             EXPECT_EQ(d.height, 4);
             // The later height changes the field but not the grid, so the number of cells can
             // differ from width × height: 18 here against 18 × 4 = 72.
             EXPECT_EQ(d.tiles.size(), 18u);
         }},
    };
    for (const FormatCase& c : cases) {
        // A failed ASSERT inside a check leaves only that lambda, so the remaining cases still
        // run; the trace tells which case failed.
        SCOPED_TRACE(c.name);
        c.check(parse(c.text));
    }
}

TEST(LevelReader, FaultyFilesHaveDefinedResults) {
    const FormatCase cases[] = {
        {"characters beyond the grid are ignored",
         "width=18\nheight=1\ntiles=" + std::string(40, 'B'),
         [](const LevelDescription& d) {
             ASSERT_EQ(d.tiles.size(), 18u);
             for (const auto& t : d.tiles) {
                 ASSERT_NE(t, nullptr);
             }
         }},
        {"columns beyond a narrow width are ignored",
         "width=10\nheight=2\ntiles=" + std::string(36, 'B'),
         [](const LevelDescription& d) {
             // The text keeps its rows of 18 even though the grid has 10 columns. Characters 10 to
             // 17 of each row are dropped, and character 18 becomes cell 10.
             ASSERT_EQ(d.tiles.size(), 20u);
             for (size_t i = 0; i < d.tiles.size(); ++i) {
                 ASSERT_NE(d.tiles[i], nullptr);
                 EXPECT_EQ(d.tiles[i]->position.y * 10 + d.tiles[i]->position.x, i);
             }
         }},
        {"direction-1 gate letter in the last row is ignored", "width=18\nheight=1\ntiles=K.J",
         [](const LevelDescription& d) {
             // The K would stand in row 1, which a board of height 1 does not have. The J accounts
             // for the one colour.
             EXPECT_EQ(d.tiles[0], nullptr);
             EXPECT_EQ(d.colours, std::vector<int>{0});
         }},
        {"a later letter replaces the object in its cell",
         "width=18\nheight=2\ntiles=" + board(36, {{0, 'K'}, {18, 'B'}}),
         [](const LevelDescription& d) {
             // The K puts its gate into cell 18 first, then the B at 18 takes the cell. The
             // colours are those of the gates left standing, not of the letters read, so the list
             // ends up empty.
             ASSERT_NE(d.tiles[18], nullptr);
             EXPECT_EQ(d.tiles[18]->kind, KIND_CONVEYOR);
             EXPECT_TRUE(d.colours.empty());
         }},
        {"crate interval below 1 counts as 1",
         "width=18\nheight=1\ncrateinterval=0\ncratespertruck=2\ntiles=V.BJ",
         [](const LevelDescription& d) {
             EXPECT_EQ(d.tiles[0]->crateInterval, 1);
             // With the interval raised to 1, the countdown range of 0 up to the interval leaves 0
             // as its one value.
             EXPECT_EQ(d.tiles[0]->spawnCountdown, 0);
         }},
        {"negative crate interval counts as 1",
         "width=18\nheight=1\ncrateinterval=-7\ncratespertruck=2\ntiles=V.BJ",
         [](const LevelDescription& d) { EXPECT_EQ(d.tiles[0]->crateInterval, 1); }},
        {"trucks without gates carry empty loads",
         "width=18\nheight=1\ncrateinterval=5\ncratespertruck=3\ntiles=V.BB",
         [](const LevelDescription& d) {
             EXPECT_TRUE(d.colours.empty());
             // Only the truck's own counts are cleared; the level keeps the 3 from the file.
             EXPECT_EQ(d.tiles[0]->cratesLeft, 0);
             EXPECT_EQ(d.tiles[0]->cratesPerTruck, 0);
             EXPECT_EQ(d.cratesPerTruck, 3);
         }},
        {"a second tiles line replaces the grid and its colours",
         "width=18\nheight=1\ntiles=RJB\nheight=2\ntiles=..L",
         [](const LevelDescription& d) {
             // The second board is decoded with height 2, giving 36 cells. Nothing of the first is
             // kept, neither the R in cell 0 nor its colours 0 and 4.
             ASSERT_EQ(d.tiles.size(), 36u);
             EXPECT_EQ(d.tiles[0], nullptr);
             EXPECT_EQ(d.colours, std::vector<int>{1});
         }},
        {"zero width", "width=0\nheight=4\ntiles=BBB",
         [](const LevelDescription& d) { EXPECT_TRUE(d.tiles.empty()); }},
        {"negative height", "width=18\nheight=-3\ntiles=BBB",
         [](const LevelDescription& d) { EXPECT_TRUE(d.tiles.empty()); }},
        {"just too many cells", "width=18\nheight=65\ntiles=BBB",
         [](const LevelDescription& d) { EXPECT_TRUE(d.tiles.empty()); }},
        {"overflowing size", "width=2147483647\nheight=2147483647\ntiles=BBB",
         [](const LevelDescription& d) { EXPECT_TRUE(d.tiles.empty()); }},
        {"huge number reads as the int limit", "width=99999999999999999999\nheight=1\ntiles=B",
         [](const LevelDescription& d) {
             EXPECT_EQ(d.width, 2147483647);
             EXPECT_TRUE(d.tiles.empty());
         }},
        {"largest allowed grid", "width=18\nheight=64\ntiles=B",
         [](const LevelDescription& d) { EXPECT_EQ(d.tiles.size(), 18u * 64u); }},
        {"tiles before width and height", "tiles=BBB\nwidth=18\nheight=1",
         [](const LevelDescription& d) { EXPECT_TRUE(d.tiles.empty()); }},
        {"empty file", "",
         [](const LevelDescription& d) {
             EXPECT_TRUE(d.tiles.empty());
             EXPECT_EQ(d.width, 0);
         }},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(parse(c.text));
    }
}

// Every object of a grid stands in the cell it is stored in (a truck in the
// cell of its letter), and the grid has exactly width × height entries.
void expectConsistentGrid(const LevelDescription& d) {
    // An empty grid is a valid result, for instance when the size is refused. Width and height may
    // then be anything, so there is nothing to compare.
    if (d.tiles.empty()) {
        return;
    }
    // Multiplied as long long, since two large int values would overflow. A non-empty grid that
    // passes also has a width other than 0, which the divisions below rely on.
    ASSERT_EQ(static_cast<long long>(d.tiles.size()), static_cast<long long>(d.width) * d.height);
    for (size_t i = 0; i < d.tiles.size(); ++i) {
        const BoardObject* o = d.tiles[i].get();
        if (o == nullptr) {
            continue;
        }
        const int column = static_cast<int>(i % d.width);
        const int row = static_cast<int>(i / d.width);
        ASSERT_LT(column, BOARD_COLUMNS);
        // A truck's position is its starting point off its home, so the home is compared instead.
        // V in column 1 has its home in column 2, W in its own column.
        if (o->kind == KIND_TRUCK) {
            const float homeColumn = o->direction == 0 ? column + 1.0f : column;
            ASSERT_FLOAT_EQ(o->home.x, homeColumn);
            ASSERT_FLOAT_EQ(o->home.y, static_cast<float>(row));
        } else {
            ASSERT_FLOAT_EQ(o->position.x, static_cast<float>(column));
            ASSERT_FLOAT_EQ(o->position.y, static_cast<float>(row));
        }
    }
}

// What the cell at (column, row) of a board string must hold, worked out
// from the letters alone: its own letter unless that is a gate standing a
// row lower, else a gate whose letter is one row higher; -1 for nothing.
// The kind, and for gates the direction and colour.
struct ExpectedCell {
    int kind = -1;
    int direction = 0;
    int colour = 0;
};

ExpectedCell expectedCell(const std::string& board, int column, int row) {
    // Cells past the end of a short board read as dots, so they are expected to be empty.
    auto letter = [&](int r) {
        const size_t p = static_cast<size_t>(r) * BOARD_COLUMNS + column;
        return p < board.size() ? board[p] : '.';
    };
    ExpectedCell cell;
    // The cell's own letter is tried first because it comes later in the text than the one above
    // and so replaces that gate. A direction-1 gate letter matches none of these branches, as its
    // gate goes a row down: in a column with K over K, row 1 holds the gate of the upper K.
    const char own = letter(row);
    if (own >= 'B' && own <= 'I') {
        cell.kind = KIND_CONVEYOR;
    } else if (own == 'V' || own == 'W') {
        cell.kind = KIND_TRUCK;
    } else if (own >= 'J' && own <= 'U' && (own - 'J') % 2 == 0) {
        cell = {KIND_GATE, 0, (own - 'J') / 2};
    } else if (row > 0) {
        const char above = letter(row - 1);
        // Odd distances from J are the direction-1 gates. M is 3 away, so it gives colour 3 / 2 =
        // 1 in the cell below it.
        if (above >= 'J' && above <= 'U' && (above - 'J') % 2 == 1) {
            cell = {KIND_GATE, 1, (above - 'J') / 2};
        }
    }
    return cell;
}

TEST(LevelReader, RandomAndBinaryInputKeepTheGridConsistent) {
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* pieces[] = {"width=", "height=",  "tiles=", "crateinterval=",
                            "=",      "\n",       "\r",     "18",
                            "-1",     "64",       "3",      "0",
                            "K",      "W",        "V",      "BFJ",
                            "\0",     "\xff\xfe", "U",      "SSSS"};
    // None of these lines sets width, height or tiles, so they can surround a valid level without
    // changing the grid expected of it.
    const char* noise[] = {"crateinterval=-1", "cratespertruck=\xff",        "=",      "", "\r",
                           "\xff\xfe",         "amountoftrucks=99999999999", "# tiles"};
    const std::string letters = "BCDEFGHIJKLMNOPQRSTUVW.....A\r\t\x7f\xff";
    int grids = 0;
    for (int round = 0; round < 500; ++round) {
        std::string text;
        std::string board;
        int width = 0, height = 0;
        // Rounds 0, 5, 10 and so on get random fragments instead, 100 of the 500.
        const bool wellFormed = round % 5 != 0;
        if (wellFormed) {
            // Noise lines around a valid header and one board that may be
            // short, long or full of bytes that are no letter.
            width = 1 + pick(BOARD_COLUMNS);
            // The height is at most what fits at the full 18 columns, so no width picked above can
            // push the grid over the cell limit.
            height = 1 + pick(MAX_BOARD_CELLS / BOARD_COLUMNS);
            // From 0 to one less than two rows beyond the grid: with height 1, 0 to 53 characters.
            const int length = pick(BOARD_COLUMNS * (height + 2));
            for (int i = 0; i < length; ++i) {
                board += pick(8) == 0 ? static_cast<char>(1 + pick(255))
                                      : letters[static_cast<size_t>(pick(letters.size()))];
                // A line feed would end the tiles line early. It is replaced in board itself, so
                // that expectedCell later works from the same characters the reader got.
                if (board.back() == '\n') {
                    board.back() = '.';
                }
            }
            const int before = pick(3);
            for (int i = 0; i < before; ++i) {
                text += noise[pick(sizeof noise / sizeof noise[0])] + std::string("\n");
            }
            text += "width=" + std::to_string(width) + "\nheight=" + std::to_string(height) +
                    "\ntiles=" + board + "\n";
            text += noise[pick(sizeof noise / sizeof noise[0])];
        } else {
            const int count = pick(60);
            for (int i = 0; i < count; ++i) {
                if (pick(4) == 0) {
                    text += static_cast<char>(pick(256));
                } else {
                    text += pieces[pick(sizeof pieces / sizeof pieces[0])];
                }
            }
        }
        SCOPED_TRACE(text);
        const LevelDescription d = parse(text);
        expectConsistentGrid(d);
        // Fragments have no known board to compare with; for them a consistent grid, or none, is
        // all that can be asked.
        if (!wellFormed) {
            continue;
        }
        ASSERT_EQ(d.width, width);
        ASSERT_EQ(d.height, height);
        ASSERT_EQ(d.tiles.size(), static_cast<size_t>(width) * height) << "no grid";
        ++grids;
        std::set<int> colours;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                SCOPED_TRACE(testing::Message() << "cell (" << column << ", " << row << ")");
                const ExpectedCell want = expectedCell(board, column, row);
                // The grid is indexed by the level's width, the text by 18: at width 10, cell (2,
                // 1) is tile 12 but character 20.
                const BoardObject* o = d.tiles[static_cast<size_t>(row) * width + column].get();
                if (want.kind < 0) {
                    EXPECT_EQ(o, nullptr);
                    continue;
                }
                ASSERT_NE(o, nullptr);
                EXPECT_EQ(o->kind, want.kind);
                if (want.kind == KIND_GATE) {
                    EXPECT_EQ(o->direction, want.direction);
                    EXPECT_EQ(o->colour, want.colour);
                    colours.insert(want.colour);
                }
            }
        }
        // A set iterates in ascending order without duplicates, which is the form the reader's
        // list must have.
        EXPECT_EQ(d.colours, std::vector<int>(colours.begin(), colours.end()));
    }
    // Makes sure the cell-by-cell comparison really took place in each of the 500 - 100
    // well-formed rounds.
    EXPECT_EQ(grids, 400);
}

TEST(LevelReader, ReadsFilesAndToleratesMissingOnes) {
    std::string namePattern = testfiles::temporaryPattern("levelreader");
    // mkstemp writes the final name into this buffer, so it has to be writable, and namePattern
    // must outlive the pointer.
    char* name = namePattern.data();
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::string text = "width=18\nheight=1\ntiles=BJ";
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    const LevelDescription d = readLevel(std::string(name));
    std::remove(name);
    ASSERT_EQ(d.tiles.size(), 18u);
    EXPECT_NE(d.tiles[1], nullptr);

    // The file has just been removed, so the same name is now sure to be a missing one. The result
    // is an empty level, not an error.
    const LevelDescription missing = readLevel(std::string(name));
    EXPECT_TRUE(missing.tiles.empty());
    EXPECT_TRUE(missing.colours.empty());
    EXPECT_EQ(missing.width, 0);
}

TEST(LevelReader, PictureNamesAndOriginsWithoutAWindow) {
    // Held in a named variable so that it lasts to the end of the test; a temporary would be gone
    // before the loop.
    const WithoutWindow closed;
    // Opposite conveyor directions share a picture name, so only the origin tells them apart: 0
    // and 2 are both "conveyor 02", with x at 20 and -20.
    struct Case {
        int kind;
        int direction;
        int colour;
        const char* name;
        float originX; // for a 0 × 0 picture
        float originY;
    } cases[] = {
        {KIND_CONVEYOR, 0, 0, "conveyor 02", 20, -10},
        {KIND_CONVEYOR, 1, 0, "conveyor 13", -20, -10},
        {KIND_CONVEYOR, 2, 0, "conveyor 02", -20, -10},
        {KIND_CONVEYOR, 3, 0, "conveyor 13", 20, -10},
        {KIND_CRATE, 1, 0, "crate blue", -20, -10},
        {KIND_GATE, 0, 1, "gate 0 green", 20, -10},
        {KIND_GATE, 1, 4, "gate 1 red", -20, -10},
        {KIND_GATE_BG, 0, 5, "gate bg 0 yellow", 20, -10},
        {KIND_GATE_BG, 1, 3, "gate bg 1 purple", -20, -10},
        {KIND_TRUCK, 0, 0, "truck 0", 40, -20},
        {KIND_TRUCK, 1, 0, "truck 1", -20, -10},
        {KIND_INCINERATOR, 2, 0, "incinerator 2", -20, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no sprite or origin is carried over from the one before.
        BoardObject o;
        o.kind = c.kind;
        o.direction = c.direction;
        o.colour = c.colour;
        EXPECT_EQ(baseImageName(o), c.name);
        assignImage(o);
        // The origin is set even though there is no picture, so both are checked.
        EXPECT_EQ(o.sprite.getImage(), nullptr);
        EXPECT_FLOAT_EQ(o.sprite.getOrigin().x, c.originX);
        EXPECT_FLOAT_EQ(o.sprite.getOrigin().y, c.originY);
    }
}

} // namespace
