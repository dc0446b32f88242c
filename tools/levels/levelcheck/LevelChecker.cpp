// SPDX-License-Identifier: MIT
#include "LevelChecker.h"

#include "BeltMap.h"
#include "ResourceTable.h"
#include "game/BoardGeometry.h"
#include "game/HudLayout.h"
#include "game/LevelKeys.h"
#include "game/LevelReader.h"
#include "game/RegularFile.h"
#include "game/ScreenSize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

// Checks a level's text for what the game would drop, refuse or draw badly and for boards that
// cannot be played, and returns the faults as messages. checkText reads the text twice: readRaw
// keeps the plain lines for the parameter and letter checks, and readLevel builds the objects for
// the passes over pictures, trucks, drawing order and routes. Those passes share a Board, which
// ties objects, BeltMap and letters together, and a Check, which collects the messages and drops
// repeats. The parameters come before the grid passes, since a level without a usable grid ends
// the run there.
const int SCREEN_WIDTH = ScreenSize::WIDTH;
const int SCREEN_HEIGHT = ScreenSize::HEIGHT;

// The conveyor pictures the game may pick in play: all but the crossings.
std::vector<std::string> conveyorPictures() {
    std::vector<std::string> pictures;
    for (const char* suffix : tamo::CONVEYOR_SUFFIXES) {
        const std::string s = suffix;
        if (s.find("cross") == std::string::npos) {
            pictures.push_back("conveyor " + s);
        }
    }
    return pictures;
}

// A rectangle on the screen, with y growing downwards, so top is the smaller number.
struct Box {
    float left, top, right, bottom;
    // Boxes that only touch do not overlap: one that ends at x 135 and one that starts at 135 are
    // clear of each other.
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // Shared edges count as inside, so a picture may reach exactly to the border of the screen.
    bool inside(const Box& o) const {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
};

struct Screen {
    float x, y;
};

Screen project(float x, float y) {
    return Screen{BoardGeometry::screenX(x, y), BoardGeometry::screenY(x, y)};
}

std::string cellText(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// The raw lines, as the game splits them, to see what the reader drops.
struct RawLevel {
    int width = 0;
    int height = 0;
    bool hasTiles = false;
    std::string tiles;
    // The last value read for each number key; a key that appears twice keeps the later one.
    std::map<std::string, int> numbers;
    std::vector<std::string> keysAfterTiles;
};

// Splits the text line by line at the first '=' and keeps the number keys and the tiles. Lines
// with other keys are passed over without a fault.
RawLevel readRaw(const std::string& text) {
    RawLevel raw;
    std::istringstream in(text);
    std::string line;
    static const std::set<std::string> numberKeys = {LevelKeys::WIDTH,
                                                     LevelKeys::HEIGHT,
                                                     LevelKeys::CRATE_SPEED,
                                                     LevelKeys::CRATE_INTERVAL,
                                                     LevelKeys::CRATE_SPEED_INCREMENT,
                                                     LevelKeys::CRATES_PER_TRUCK,
                                                     LevelKeys::TRUCK_COUNT};
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        // A line without '=' is taken whole as both key and value, because find gives npos and
        // substr(0, npos) is the full line.
        const std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
        if (key == LevelKeys::TILES) {
            raw.hasTiles = true;
            raw.tiles = value;
            // The size is fixed at the moment the tiles line is met, so a later width or height
            // line changes numbers but not raw.width or raw.height. The [] operator gives 0 for a
            // key that has not been read yet.
            raw.width = raw.numbers[LevelKeys::WIDTH];
            raw.height = raw.numbers[LevelKeys::HEIGHT];
        } else if (numberKeys.count(key)) {
            raw.numbers[key] = readLevelNumber(value);
            // These four keys are noted when they come too late. The other number keys may follow
            // the tiles line without a fault.
            if (raw.hasTiles &&
                (key == LevelKeys::WIDTH || key == LevelKeys::HEIGHT ||
                 key == LevelKeys::CRATE_INTERVAL || key == LevelKeys::CRATES_PER_TRUCK)) {
                raw.keysAfterTiles.push_back(key);
            }
        }
    }
    return raw;
}

// Accepts 'B' to 'W', both included. Small letters, digits and blanks fail, and '.' is handled by
// placeLetters before it asks.
bool isLetter(char c) {
    return c >= 'B' && c <= 'W' && c != 'A';
}

// Collects the faults of one level. It holds references to the name, the picture sizes and the
// list of messages, so all three must outlive it; checkText keeps them alive for the whole run.
class Check {
public:
    Check(const std::string& name, const PictureSizes& pictures, std::vector<std::string>& out)
        : name(name), pictures(pictures), out(out) {}

    // Each fault is told once, however many pictures show it.
    void fault(const std::string& reason) { say(name + ": " + reason); }
    // Column and row are those shown to the reader of the message. For a truck the callers pass
    // the cell of its letter, not the place where it stands.
    void fault(int column, int row, char letter, const std::string& reason) {
        say(name + ": cell " + cellText(column, row) + " '" + std::string(1, letter) +
            "': " + reason);
    }
    // The whole message text decides whether it is a repeat. Passes may therefore call it once per
    // picture or per layer, and two cells with the same trouble still give two messages because
    // their texts differ.
    void say(const std::string& message) {
        if (told.insert(message).second) {
            out.push_back(message);
        }
    }

    // The box of a picture drawn with its origin at the point; false (and a
    // fault) when the picture was not measured.
    bool box(const std::string& picture, Screen at, float originX, float originY, Box& result) {
        // A picture that is missing is reported the first time it is asked for, and result is left
        // untouched, so callers must use the box only when this returns true.
        if (!pictures.has(picture)) {
            if (missing.insert(picture).second) {
                fault("cannot measure the picture \"" + picture + "\" (" +
                      pictures.fileOf(picture) + ")");
            }
            return false;
        }
        const PictureSizes::Size s = pictures.get(picture);
        // The origin is the point inside the picture that lands on the given place. A picture of
        // 40 x 30 with origin (20, 10) drawn at (100, 80) covers x 80 to 120 and y 70 to 100.
        result = Box{at.x - originX, at.y - originY, at.x - originX + s.width,
                     at.y - originY + s.height};
        return true;
    }
    PictureSizes::Size size(const std::string& picture) const { return pictures.get(picture); }

    const std::string& name;
    const PictureSizes& pictures;
    std::vector<std::string>& out;
    std::set<std::string> missing;
    std::set<std::string> told;
};

// A level the game accepted, as every pass after the letters sees it.
struct Board {
    // The level, the map and the letters are borrowed from checkText's local variables, so a Board
    // must not be kept after that call.
    const LevelDescription& level;
    const BeltMap& map;
    const std::map<int, char>& letterOf; // object cell index -> letter
    // Filled by checkText row by row once the map exists. The pointers lead into level.tiles,
    // which owns the objects.
    std::vector<const BoardObject*> trucks;
    // What the game draws over the board, and what it is called.
    std::vector<std::pair<Box, std::string>> display;

    // The letter written for the object in the cell, '?' where none was.
    char letter(int column, int row) const {
        // The key is built the same way as in placeLetters, from the cell of the object. For a
        // gate that stands one row below its letter, the gate's own cell must be asked for.
        auto found = letterOf.find(row * level.width + column);
        return found != letterOf.end() ? found->second : '?';
    }
};

// The cell of the letter that placed the truck (a truck stands off it).
std::pair<int, int> letterCell(const BoardObject& truck) {
    // Undoes the offset between a truck's starting position and its letter. A truck of direction 0
    // at (-1, 3) belongs to the letter at (3, 3), and one of another direction at (3, 7) to the
    // letter at (3, 2).
    return {static_cast<int>(truck.position.x) + (truck.direction == 0 ? 4 : 0),
            static_cast<int>(truck.position.y) - (truck.direction == 0 ? 0 : 5)};
}

// The truck's picture box where it stands at (x, y), as the board draws it.
bool truckBox(Check& check, const BoardObject& truck, float x, float y, Box& box) {
    // The origin depends on the size of the picture as well as on the direction. When the picture
    // was not measured, box() reports it and returns false, and the origin worked out here goes
    // unused.
    const std::string picture = "truck " + std::to_string(truck.direction);
    const PictureSizes::Size s = check.size(picture);
    const float ox = BoardGeometry::truckOriginX(truck.direction, s.width);
    const float oy = BoardGeometry::truckOriginY(truck.direction, s.height);
    return check.box(picture, project(x, BoardGeometry::truckDrawnRow(truck.direction, y)), ox, oy,
                     box);
}

// The game compares keys exactly, so a byte-order mark that an editor put
// before the first key makes that key match nothing. Everything the checker
// would say next only follows from it: true when that is so.
bool startsWithByteOrderMark(const std::string& text, Check& check) {
    static const std::string BOM = "\xEF\xBB\xBF";
    // A text shorter than the mark compares as different, so an empty file passes on to the other
    // checks.
    if (text.compare(0, BOM.size(), BOM) != 0) {
        return false;
    }
    // Takes what stands between the mark and the first '=' or line end. With "abc=1" after the
    // mark, the '=' is at 6 and three characters are taken. With neither sign in the text, the
    // count is huge and substr stops at the end of the text.
    const std::string first = text.substr(BOM.size(), text.find_first_of("=\n") - BOM.size());
    static const std::set<std::string> keys(std::begin(LevelKeys::ALL), std::end(LevelKeys::ALL));
    // When the first key is not one the game knows, the mark costs the level nothing, and the
    // normal checks go on.
    if (!keys.count(first)) {
        return false;
    }
    check.fault("the file starts with a UTF-8 byte-order mark (EF BB BF), which the game "
                "reads as part of the first key, so \"" +
                first + "\" is lost; save the file without it");
    return true;
}

// The parameters; false when there is no grid to look at further.
bool checkParameters(const RawLevel& raw, Check& check) {
    if (!raw.hasTiles) {
        check.fault("there is no tiles line, so the game would end here");
        return false;
    }
    // These faults do not end the check, because the grid can still be looked at with the size
    // that held when the tiles were read.
    for (const std::string& key : raw.keysAfterTiles) {
        check.fault("\"" + key + "\" comes after the tiles line, which was decoded without it");
    }
    // A wrong width is told but does not stop the run, so the letters are still checked against
    // the width that was given.
    if (raw.width != BOARD_COLUMNS) {
        check.fault("width is " + std::to_string(raw.width) + ", the board needs " +
                    std::to_string(BOARD_COLUMNS));
    }
    // A missing height line ends here too, because readRaw leaves it at 0. The remaining
    // parameters are not looked at in that case.
    if (raw.height < 1 || raw.width * raw.height > MAX_BOARD_CELLS) {
        check.fault("height " + std::to_string(raw.height) + " gives no playable grid");
        return false;
    }
    // A key that is absent counts as 0, so leaving out the speed, the interval, the crates per
    // truck or the truck count gives the same fault as writing 0. A missing increment passes,
    // since 0 is allowed there.
    const auto number = [&](const char* key) {
        auto found = raw.numbers.find(key);
        return found != raw.numbers.end() ? found->second : 0;
    };
    if (number(LevelKeys::CRATE_SPEED) <= 0) {
        check.fault(std::string(LevelKeys::CRATE_SPEED) + " must be above 0, or crates never move");
    }
    if (number(LevelKeys::CRATE_INTERVAL) < 1) {
        check.fault(std::string(LevelKeys::CRATE_INTERVAL) + " must be at least 1");
    }
    if (number(LevelKeys::CRATES_PER_TRUCK) < 1) {
        check.fault(std::string(LevelKeys::CRATES_PER_TRUCK) +
                    " must be at least 1, or trucks come empty");
    }
    if (number(LevelKeys::TRUCK_COUNT) < 1) {
        check.fault(std::string(LevelKeys::TRUCK_COUNT) +
                    " must be at least 1, or no truck ever arrives");
    }
    if (number(LevelKeys::CRATE_SPEED_INCREMENT) < 0) {
        check.fault(std::string(LevelKeys::CRATE_SPEED_INCREMENT) +
                    " below 0 would stop the crates");
    }
    return true;
}

// Letters: where each one lands, and those the reader would drop.
std::map<int, char> placeLetters(const RawLevel& raw, Check& check) {
    std::map<int, char> letterOf;
    for (size_t p = 0; p < raw.tiles.size(); ++p) {
        const char c = raw.tiles[p];
        if (c == '.') {
            continue;
        }
        // The tiles line is one long string cut into rows of BOARD_COLUMNS, whatever width the
        // level states.
        const int column = static_cast<int>(p % BOARD_COLUMNS);
        const int row = static_cast<int>(p / BOARD_COLUMNS);
        if (!isLetter(c)) {
            check.fault(column, row, c, "is not a board letter (use '.' for an empty cell)");
            continue;
        }
        // With a stated width below BOARD_COLUMNS, the letters to the right of it end up here, as
        // do those of rows beyond the height.
        if (column >= raw.width || row >= raw.height) {
            check.fault(column, row, c,
                        "the letter lies outside the " + std::to_string(raw.width) + " x " +
                            std::to_string(raw.height) + " grid");
            continue;
        }
        // These letters put their gate one row below themselves, so in the last row they have no
        // cell to put it in.
        const bool lowGate = c == 'K' || c == 'M' || c == 'O' || c == 'Q' || c == 'S' || c == 'U';
        if (lowGate && row + 1 >= raw.height) {
            check.fault(column, row, c, "the gate would stand below the last row");
            continue;
        }
        // The index is that of the object's cell. In a grid 10 wide, 'K' at (3, 2) is stored under
        // 33, the cell (3, 3), while a 'B' at (3, 2) is stored under 23.
        const int at = (row + (lowGate ? 1 : 0)) * raw.width + column;
        // Letters are taken in reading order, so a gate letter such as 'K' at (3, 2) claims the
        // cell (3, 3) before the letter written there is met. The later one is kept, and the fault
        // names it.
        if (letterOf.count(at)) {
            check.fault(column, row, c, "a second object in the cell replaces the first");
        }
        letterOf[at] = c;
    }
    return letterOf;
}

// The score, the life places and the pause and quit buttons, which the
// game draws over the board.
std::vector<std::pair<Box, std::string>> measureDisplay(Check& check) {
    std::vector<std::pair<Box, std::string>> display = {
        {Box{2, 211, 135, 240}, "the score"},
        {Box{204, 211, 308, 240}, "the life places"},
    };
    const PictureSizes::Size pause = check.size("button pause");
    const PictureSizes::Size quit = check.size("button quit");
    // The place of the quit button depends on the width of the pause button too, so both sizes are
    // needed before either box is complete.
    const float pauseLeft = HudLayout::pauseLeft(SCREEN_WIDTH, pause.width);
    const float quitLeft = HudLayout::quitLeft(SCREEN_WIDTH, pause.width, quit.width);
    const float top = HudLayout::BUTTON_TOP;
    display.push_back(
        {Box{pauseLeft, top, pauseLeft + pause.width, top + pause.height}, "the pause button"});
    display.push_back(
        {Box{quitLeft, top, quitLeft + quit.width, top + quit.height}, "the quit button"});
    if (!check.pictures.has("button pause") || !check.pictures.has("button quit")) {
        check.fault("cannot measure the pause and quit buttons");
    }
    return display;
}

// A picture of the cell's object must lie inside the screen and clear of
// the display.
void place(const Board& board, Check& check, int column, int row, const Box& b,
           const std::string& what) {
    const Box screen{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    // At most one fault comes from one box: a picture that leaves the screen is not compared with
    // the display as well.
    if (!b.inside(screen)) {
        check.fault(column, row, board.letter(column, row), what + " reaches outside the screen");
        return;
    }
    // The first display item that is hit is named and the search ends, so the order in
    // measureDisplay decides which one a player reads about.
    for (const auto& d : board.display) {
        if (b.overlaps(d.first)) {
            check.fault(column, row, board.letter(column, row), what + " lies under " + d.second);
            return;
        }
    }
}

// Every picture a belt, a switch, a gate and a crate on them may show, placed.
void checkBoardPlaces(const Board& board, Check& check) {
    // Every picture a conveyor may show, with the origin its first one gave.
    const auto conveyorBoxes = [&](int column, int row, int direction, const std::string& what) {
        // One base picture per axis gives the origin for all the pictures tried below. A picture
        // of another size is thus placed by the origin of the base picture and not by its own,
        // which can push it past an edge that the base picture keeps to.
        const std::string base = direction % 2 == 0 ? "conveyor 02" : "conveyor 13";
        const PictureSizes::Size b = check.size(base);
        const float ox = BoardGeometry::originX(direction, b.width);
        const float oy = BoardGeometry::originY(b.height);
        // Built once on the first call and then shared, as the list is the same for every cell.
        static const std::vector<std::string> pictures = conveyorPictures();
        for (const std::string& picture : pictures) {
            Box box;
            if (check.box(picture, project(column, row), ox, oy, box)) {
                place(board, check, column, row, box, what);
            }
        }
    };
    // A crate on the cell, whichever way it first faced.
    const auto crateBoxes = [&](int column, int row) {
        // Every colour is tried on every belt and gate, whether or not the level has a gate of
        // that colour.
        for (int colour = 0; colour < tamo::COLOUR_COUNT; ++colour) {
            const std::string picture = std::string("crate ") + tamo::COLOUR_NAMES[colour];
            const PictureSizes::Size s = check.size(picture);
            const Screen at{BoardGeometry::screenX<float>(column, row),
                            BoardGeometry::crateScreenY<float>(column, row)};
            // The horizontal origin differs between the two axes of travel, and a crate may have
            // come onto the belt facing either one, so both boxes must fit.
            for (float ox :
                 {BoardGeometry::originX(0, s.width), BoardGeometry::originX(1, s.width)}) {
                Box box;
                if (check.box(picture, at, ox, BoardGeometry::originY(s.height), box)) {
                    place(board, check, column, row, box, "a crate on it");
                }
            }
        }
    };

    for (int row = 0; row < board.level.height; ++row) {
        for (int column = 0; column < board.level.width; ++column) {
            const BoardObject* o = board.map.at(column, row);
            if (o == nullptr) {
                continue;
            }
            // Trucks have no branch here, because they are drawn away from their cell; checkTrucks
            // places them instead.
            if (o->kind == KIND_CONVEYOR) {
                conveyorBoxes(column, row, o->direction, o->switchable ? "the switch" : "the belt");
                crateBoxes(column, row);
            } else if (o->kind == KIND_GATE) {
                const std::string colour = tamo::COLOUR_NAMES[o->colour];
                const std::string d = std::to_string(o->direction);
                // The front and the back of a gate are two pictures, each with an origin from its
                // own size. They share the wording of the fault, so trouble with both is told
                // once.
                for (const std::string& picture :
                     {"gate " + d + " " + colour, "gate bg " + d + " " + colour}) {
                    const PictureSizes::Size s = check.size(picture);
                    const float ox = BoardGeometry::originX(o->direction, s.width);
                    Box box;
                    if (check.box(picture, project(column, row), ox,
                                  BoardGeometry::originY(s.height), box)) {
                        place(board, check, column, row, box, "the gate");
                    }
                }
                // A gate is drawn over a belt and crates run onto it, so its cell must have room
                // for those pictures as well.
                conveyorBoxes(column, row, o->direction, "the belt under the gate");
                crateBoxes(column, row);
            }
        }
    }
}

// Trucks: docked on screen, arriving from its edge, a belt at the exit; and
// a board needs one.
void checkTrucks(const Board& board, Check& check) {
    for (const BoardObject* t : board.trucks) {
        const auto [column, row] = letterCell(*t);
        const char l = board.letter(column, row);
        Box docked;
        if (truckBox(check, *t, t->home.x, t->home.y, docked)) {
            place(board, check, column, row, docked, "the docked truck");
        }
        Box start;
        // The start is a fault only when the box is clear of all four edges. A truck that touches
        // or crosses one edge, such as a box with left at 0, counts as coming in from outside.
        if (truckBox(check, *t, t->position.x, t->position.y, start) && start.left > 0 &&
            start.top > 0 && start.right < SCREEN_WIDTH && start.bottom < SCREEN_HEIGHT) {
            check.fault(column, row, l,
                        "the truck appears inside the screen instead of driving in from its edge");
        }
        const int homeColumn = static_cast<int>(t->home.x);
        const int homeRow = static_cast<int>(t->home.y);
        // The dock takes two cells, the home and the one behind it. A truck of direction 0 with
        // its home at (3, 4) also needs (2, 4); one of another direction needs (3, 5).
        const int behindColumn = t->direction == 0 ? homeColumn - 1 : homeColumn;
        const int behindRow = t->direction == 0 ? homeRow : homeRow + 1;
        for (auto cell :
             {std::make_pair(homeColumn, homeRow), std::make_pair(behindColumn, behindRow)}) {
            // The letter's own cell belongs to this truck, so finding it taken is no fault.
            if (cell.first == column && cell.second == row) {
                continue;
            }
            // The range is tested before the map is asked, because at() gives null outside the
            // grid and the cell would pass as free.
            if (cell.first < 0 || cell.first >= board.level.width || cell.second < 0 ||
                cell.second >= board.level.height) {
                check.fault(column, row, l,
                            "the truck docks outside the grid at " +
                                cellText(cell.first, cell.second));
            } else if (board.map.at(cell.first, cell.second) != nullptr) {
                check.fault(column, row, l,
                            "the truck's dock " + cellText(cell.first, cell.second) +
                                " is not free");
            }
        }
        const int exitColumn = homeColumn + directionStepX(t->direction);
        const int exitRow = homeRow + directionStepY(t->direction);
        const BoardObject* exit = board.map.at(exitColumn, exitRow);
        // checkRoutes passes over a truck whose exit fails this same test, so the fault is told
        // here and the routes add nothing to it.
        if (exit == nullptr || exit->kind != KIND_CONVEYOR) {
            check.fault(column, row, l,
                        "the truck's exit " + cellText(exitColumn, exitRow) + " is not a belt");
        }
    }
    if (board.trucks.empty()) {
        check.fault("there is no truck, so no crate ever comes");
    }
}

// A picture the board draws, where and in which order, with the letter
// cell a fault about it names.
struct Layer {
    std::string picture;
    Box box;
    // The place in the drawing order: a layer with a larger key is drawn over one with a smaller
    // key.
    float key;
    // For a gate this is its own cell, for a truck the cell of its letter. In both cases it is a
    // cell for which Board::letter can find the letter.
    int column, row;
    std::string what;
};

float depthKey(float x, float y, float bias) {
    return BoardGeometry::depthKey(x, y, bias);
}

bool opaqueAt(const Check& check, const Layer& layer, float x, float y) {
    // Turns a point on the screen into a pixel of the picture. Rounding must go down: a point half
    // a pixel left of the box gives -1, where a plain cast would give 0, a pixel of the picture.
    // With the left edge at 10.5, x 12 gives pixel 1.
    return check.pictures.opaque(layer.picture, static_cast<int>(std::floor(x - layer.box.left)),
                                 static_cast<int>(std::floor(y - layer.box.top)));
}

// Both layers of every gate, front then back, in board order.
std::vector<Layer> gateLayers(const Board& board, Check& check) {
    std::vector<Layer> gates;
    for (int row = 0; row < board.level.height; ++row) {
        for (int column = 0; column < board.level.width; ++column) {
            const BoardObject* o = board.map.at(column, row);
            if (o == nullptr || o->kind != KIND_GATE) {
                continue;
            }
            const std::string colour = tamo::COLOUR_NAMES[o->colour];
            const std::string d = std::to_string(o->direction);
            const std::string what = "the " + colour + " gate at " + cellText(column, row);
            const float gateBias = static_cast<float>(BoardGeometry::GATE_DEPTH_BIAS);
            // The front is lifted by the bias and the back is not, so the same gate can cover a
            // switch with its front while its back lies beneath it. Both layers carry the same
            // description, and a fault about either reads alike.
            for (const auto& layer : {std::make_pair("gate " + d + " " + colour, gateBias),
                                      std::make_pair("gate bg " + d + " " + colour, 0.0f)}) {
                const PictureSizes::Size s = check.size(layer.first);
                const float ox = BoardGeometry::originX(o->direction, s.width);
                Box box;
                if (check.box(layer.first, project(column, row), ox,
                              BoardGeometry::originY(s.height), box)) {
                    gates.push_back(Layer{layer.first, box, depthKey(column, row, layer.second),
                                          column, row, what});
                }
            }
        }
    }
    return gates;
}

// Every truck as it stands docked at its home.
std::vector<Layer> dockedTruckLayers(const Board& board, Check& check) {
    std::vector<Layer> docked;
    for (const BoardObject* t : board.trucks) {
        Box box;
        // A truck whose picture was not measured gives no layer, so the later passes cannot report
        // it as covering anything.
        if (truckBox(check, *t, t->home.x, t->home.y, box)) {
            const auto [column, row] = letterCell(*t);
            docked.push_back(Layer{
                "truck " + std::to_string(t->direction), box,
                depthKey(t->home.x, t->home.y, static_cast<float>(BoardGeometry::TRUCK_DEPTH_BIAS)),
                column, row, "the docked truck of " + cellText(column, row)});
        }
    }
    return docked;
}

// A switch must show at its centre, where a player touches it, and most of
// its top face must show too.
void checkSwitchesInSight(const Board& board, Check& check, const std::vector<Layer>& gates,
                          const std::vector<Layer>& docked) {
    for (int row = 0; row < board.level.height; ++row) {
        for (int column = 0; column < board.level.width; ++column) {
            const BoardObject* o = board.map.at(column, row);
            if (o == nullptr || o->kind != KIND_CONVEYOR || !o->switchable) {
                continue;
            }
            const Screen centre = project(column, row);
            // The switch is ranked with no bias, like the back of a gate, so the two are compared
            // by their places on the board alone.
            const float key = depthKey(column, row, 0.0f);
            // The first covering layer found, in gate then truck order.
            const auto coverOf = [&](float x, float y) -> const Layer* {
                // When a gate and a truck both hide a point, the gate is the one named, because
                // its list is searched first.
                for (const std::vector<Layer>* layers : {&gates, &docked}) {
                    for (const Layer& layer : *layers) {
                        if (layer.key > key && opaqueAt(check, layer, x, y)) {
                            return &layer;
                        }
                    }
                }
                return nullptr;
            };
            if (const Layer* cover = coverOf(centre.x, centre.y)) {
                check.fault(column, row, board.letter(column, row),
                            "the switch is hidden under " + cover->what +
                                ", so a player cannot see or touch it");
                // A switch hidden at its centre gets no second fault about the share that is
                // covered.
                continue;
            }
            // The top face of the cell, where a player looks for the
            // switch's way and puts a finger. A touch picks the nearest
            // switch, so a neighbouring one only ever takes the corners of a
            // face; what takes the rest away is a truck or a gate drawn over
            // it.
            int points = 0;
            int hidden = 0;
            const Layer* worst = nullptr;
            // The ranges only need to enclose the top face; onTopFace picks the points that belong
            // to it, and just those are counted.
            for (int dy = -9; dy <= 9; ++dy) {
                for (int dx = -19; dx <= 19; ++dx) {
                    if (!BoardGeometry::onTopFace(dx, dy)) {
                        continue;
                    }
                    ++points;
                    if (const Layer* cover = coverOf(centre.x + dx, centre.y + dy)) {
                        ++hidden;
                        // Each covered point overwrites this, so the fault names the layer over
                        // the last covered point in scanning order.
                        worst = cover;
                    }
                }
            }
            // The product avoids rounding: of 90 points, 30 hidden ones are a fault (90 >= 90) and
            // 29 are not (87 < 90). The test for null keeps a switch with nothing over it from
            // being reported.
            if (worst != nullptr && hidden * 3 >= points) {
                check.fault(column, row, board.letter(column, row),
                            "a third or more of the switch is hidden under " + worst->what +
                                ", so a player can hardly see its way or touch it");
            }
        }
    }
}

// A docked truck drawn over a gate must not hide any of it.
void checkTrucksClearOfGates(const Board& board, Check& check, const std::vector<Layer>& gates,
                             const std::vector<Layer>& docked) {
    for (const Layer& truck : docked) {
        for (const Layer& gate : gates) {
            // Skips pairs that cannot matter before the slow scan: boxes that do not meet, and
            // trucks drawn below the gate or level with it.
            if (!truck.box.overlaps(gate.box) || truck.key <= gate.key) {
                continue;
            }
            bool covers = false;
            // The scan covers the rectangle shared by both boxes in steps of one pixel and ends at
            // the first point that counts.
            for (float y = std::max(truck.box.top, gate.box.top);
                 !covers && y < std::min(truck.box.bottom, gate.box.bottom); y += 1.0f) {
                for (float x = std::max(truck.box.left, gate.box.left);
                     !covers && x < std::min(truck.box.right, gate.box.right); x += 1.0f) {
                    // Both pictures must be opaque at the same point, so clear corners that lie
                    // over each other do not make a fault.
                    covers = opaqueAt(check, truck, x, y) && opaqueAt(check, gate, x, y);
                }
            }
            if (covers) {
                check.fault(truck.column, truck.row, board.letter(truck.column, truck.row),
                            "the docked truck covers part of " + gate.what);
            }
        }
    }
}

// Gates need a free cell between them to be told apart.
void checkGatesApart(const Board& board, Check& check, const std::vector<Layer>& gates) {
    for (size_t i = 0; i < gates.size(); ++i) {
        // Each pair is compared once, and the fault goes to the gate that comes later in board
        // order.
        for (size_t j = 0; j < i; ++j) {
            const Layer& a = gates[j];
            const Layer& b = gates[i];
            // The list holds front and back of each gate, so a gate also meets itself here and
            // must be skipped. Two neighbours meet up to four times, and Check::say cuts that down
            // to one message.
            const bool same = a.column == b.column && a.row == b.row;
            // Diagonal neighbours count as well: gates at (2, 3) and (3, 4) are too close, while
            // (2, 3) and (4, 3) have a free column between them.
            if (!same && std::abs(a.column - b.column) <= 1 && std::abs(a.row - b.row) <= 1) {
                check.fault(b.column, b.row, board.letter(b.column, b.row),
                            "the gate is crowded: " + a.what +
                                " stands in the neighbouring cell; leave a free cell between "
                                "gates");
            }
        }
    }
}

// What the board draws over what: a switch must show at its centre (a
// player touches it there), a gate must not vanish under a truck, and gates
// need a free cell between them to be told apart.
void checkDrawingOrder(const Board& board, Check& check) {
    // The layers are built once and handed to all three passes. Order matters in these lists, as
    // the passes name the first cover or the later gate by it.
    const std::vector<Layer> gates = gateLayers(board, check);
    const std::vector<Layer> docked = dockedTruckLayers(board, check);
    checkSwitchesInSight(board, check, gates, docked);
    checkTrucksClearOfGates(board, check, gates, docked);
    checkGatesApart(board, check, gates);
}

// Left alone, every switch keeps its first way: the crates of a truck whose
// exit is at (column, row) must then still reach a gate or fall off, or a
// player who walks away faces a game that never ends.
void checkUntouchedRoute(const Board& board, Check& check, const BoardObject& truck, int exitColumn,
                         int exitRow) {
    const auto [column, row] = letterCell(truck);
    std::set<int> seen;
    int c = exitColumn;
    int r = exitRow;
    const BoardObject* cell = board.map.at(c, r);
    // The walk ends in one of three ways: off the belts on an empty or outside cell, at a gate, or
    // at a cell that was entered before. The set of visited cells guarantees an end.
    while (cell != nullptr && cell->kind != KIND_GATE &&
           seen.insert(board.map.indexOf(c, r)).second) {
        // True is the state that stands for the first way of a switch, the same one that exitsOf
        // lists first.
        const int direction = cell->kind == KIND_CONVEYOR && cell->switchable
                                  ? BeltMap::turnOf(*cell, true)
                                  : cell->direction;
        c += directionStepX(direction);
        r += directionStepY(direction);
        cell = board.map.at(c, r);
    }
    // A cell that is neither null nor a gate means that the walk stopped on a repeat. The cell
    // named is the first one entered twice: a route through A, B, C and back to B names B.
    if (cell != nullptr && cell->kind != KIND_GATE) {
        check.fault(column, row, board.letter(column, row),
                    "left alone, the truck's crates circle for ever through " + cellText(c, r) +
                        ": set the loop on the switches' second way, so that an untouched "
                        "game ends");
    }
}

// A reached belt must not lose its crates, feed a truck or a gate's side,
// nor, with no switch on it, run in a circle.
void checkReachedBelt(const Board& board, Check& check, const BoardObject& o, int column, int row) {
    const char l = board.letter(column, row);
    // Counted instead of reported at once, because a switch may have one way that leads nowhere; a
    // player can then use the other.
    int deadEnds = 0;
    std::string deadEnd;
    for (int direction : board.map.exitsOf(o)) {
        const int c = column + directionStepX(direction);
        const int r = row + directionStepY(direction);
        const BoardObject* next = board.map.at(c, r);
        if (next == nullptr) {
            ++deadEnds;
            deadEnd = cellText(c, r);
        } else if (next->kind == KIND_TRUCK) {
            check.fault(column, row, l, "the belt runs into the truck at " + cellText(c, r));
        } else if (next->kind == KIND_GATE) {
            // A gate has one open side: crates must travel in direction 0 into a gate of direction
            // 0, and in direction 1 into any other.
            const int from = next->direction == 0 ? 0 : 1;
            if (direction != from) {
                check.fault(column, row, l,
                            "crates would enter the gate at " + cellText(c, r) + " from the side");
            }
        }
    }
    // A plain belt has a single exit, so one dead end already loses every crate on it. A switch is
    // reported only when both of its ways end like that.
    if (!o.switchable && deadEnds > 0) {
        check.fault(column, row, l, "the belt leads off the board at " + deadEnd);
    } else if (o.switchable && deadEnds == 2) {
        check.fault(column, row, l, "both ways of the switch lead off the board");
    }
    // A circle of plain belts holds its crates for ever.
    if (!o.switchable) {
        std::set<int> seen;
        int c = column;
        int r = row;
        const BoardObject* cell = &o;
        // Follows plain belts and stops at a switch, at the end of the belts or at a repeat. Any
        // switch on the way ends the walk, since a player can open the circle there.
        while (cell != nullptr && cell->kind == KIND_CONVEYOR && !cell->switchable &&
               seen.insert(board.map.indexOf(c, r)).second) {
            c += directionStepX(cell->direction);
            r += directionStepY(cell->direction);
            cell = board.map.at(c, r);
        }
        // The fault is told only when the walk came back to the belt it began on. Where A leads to
        // B, B to C and C back to B, the walks from B and C report the circle and the one from A
        // does not.
        if (cell != nullptr && seen.count(board.map.indexOf(c, r)) && c == column && r == row) {
            check.fault(column, row, l, "the belt runs in a circle with no switch on it");
        }
    }
}

// Where crates can go: every gate and switch reached, every colour reachable
// from every truck, and no crate lost or held for ever on the way.
void checkRoutes(const Board& board, Check& check) {
    // The cells that crates of at least one truck can get to, as grid indexes, with all trucks
    // merged. It must be complete before the loop over the board asks about single cells.
    std::set<int> reached;
    for (const BoardObject* t : board.trucks) {
        const auto [column, row] = letterCell(*t);
        const int exitColumn = static_cast<int>(t->home.x) + directionStepX(t->direction);
        const int exitRow = static_cast<int>(t->home.y) + directionStepY(t->direction);
        const BoardObject* exit = board.map.at(exitColumn, exitRow);
        if (exit == nullptr || exit->kind != KIND_CONVEYOR) {
            continue;
        }
        for (int i : board.map.reachableFrom(exitColumn, exitRow)) {
            reached.insert(i);
        }
        checkUntouchedRoute(board, check, *t, exitColumn, exitRow);
        for (int colour : board.level.colours) {
            // Measured from the exit belt and with every switch set as needed, so this is about
            // whether a way exists at all, not about the way crates take when left alone.
            if (board.map.distanceToColour(exitColumn, exitRow, colour) == BeltMap::UNREACHABLE) {
                check.fault(column, row, board.letter(column, row),
                            std::string("the truck's crates can reach no ") +
                                tamo::COLOUR_NAMES[colour] + " gate");
            }
        }
    }
    for (int row = 0; row < board.level.height; ++row) {
        for (int column = 0; column < board.level.width; ++column) {
            const BoardObject* o = board.map.at(column, row);
            if (o == nullptr) {
                continue;
            }
            const char l = board.letter(column, row);
            const bool isReached = reached.count(board.map.indexOf(column, row)) != 0;
            if (o->kind == KIND_GATE) {
                if (!isReached) {
                    check.fault(column, row, l,
                                std::string("no crate can reach this ") +
                                    tamo::COLOUR_NAMES[o->colour] + " gate");
                }
                continue;
            }
            if (o->kind != KIND_CONVEYOR) {
                continue;
            }
            // A plain belt that no crate reaches is accepted without a fault; it is only scenery
            // to the routes.
            if (o->switchable && !isReached) {
                check.fault(column, row, l, "no crate can reach this switch");
            }
            // Dead ends and circles matter only where crates come by, so belts out of reach are
            // not followed.
            if (isReached) {
                checkReachedBelt(board, check, *o, column, row);
            }
        }
    }
}

} // namespace

LevelChecker::LevelChecker(const PictureSizes& pictures) : pictures(pictures) {}

LevelChecker::~LevelChecker() {}

std::vector<std::string> LevelChecker::check(const std::string& path) const {
    // Read as the game reads it: a FIFO or a device is no level.
    std::string text;
    // A file that cannot be read gives one message and no further checks. The message starts with
    // the path, which also serves as the level's name in checkText.
    if (!readRegularFile(path, MAX_LEVEL_BYTES, text)) {
        return {path + ": cannot be read (missing, or not a regular file)"};
    }
    return checkText(path, text);
}

std::vector<std::string> LevelChecker::checkText(const std::string& name,
                                                 const std::string& text) const {
    std::vector<std::string> out;
    Check check(name, pictures, out);
    // Must run before the parameters are read, or the lost first key would bring a trail of faults
    // that hide the real cause.
    if (startsWithByteOrderMark(text, check)) {
        return out;
    }
    const RawLevel raw = readRaw(text);
    if (!checkParameters(raw, check)) {
        return out;
    }
    // Letter faults are gathered before the reader's own result is looked at, so a grid that the
    // game refuses still shows which letters were wrong.
    const std::map<int, char> letterOf = placeLetters(raw, check);

    std::istringstream stream(text);
    LevelDescription level = readLevel(stream);
    // An empty grid would leave the passes below without objects, and their faults about missing
    // trucks and gates would only repeat this one.
    if (level.tiles.empty()) {
        check.fault("the game refuses this grid");
        return out;
    }
    // The map keeps a reference to level.tiles, so the level must not be moved or have its grid
    // replaced from here on.
    const BeltMap map(level.tiles, level.width, level.height);
    // The display is measured while the Board is being built, so a fault about the buttons comes
    // before those of the passes below.
    Board board{level, map, letterOf, {}, measureDisplay(check)};
    for (int row = 0; row < level.height; ++row) {
        for (int column = 0; column < level.width; ++column) {
            const BoardObject* o = map.at(column, row);
            if (o != nullptr && o->kind == KIND_TRUCK) {
                board.trucks.push_back(o);
            }
        }
    }

    checkBoardPlaces(board, check);
    checkTrucks(board, check);
    if (level.colours.empty()) {
        check.fault("there is no gate, so crates have no colour");
    }
    // Messages keep the order in which the passes find them, so changing the order of these calls
    // changes the order of the report.
    checkDrawingOrder(board, check);
    checkRoutes(board, check);
    return out;
}
