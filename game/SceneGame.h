// SPDX-License-Identifier: MIT
#ifndef GAME_SCENEGAME_H
#define GAME_SCENEGAME_H

#include "Animation.h"
#include "Scene.h"
#include "Sound.h"
#include "Sprite.h"
#include "Text.h"
#include "Vector2f.h"
#include "game/BoardObject.h"
#include "game/Effect.h"

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The scene in which one level is played, registered as "game". Entering it
// reads the level named by the MESSAGE_LEVEL waiting on CHANNEL_GAME (the
// last one, if several wait) and takes the score of MESSAGE_SCORE; a won
// level re-enters the scene with the next level, a lost one, a quit or a
// missing level file hands the score to "highscore".
//
// Owns the grid's objects, the gate backs and under-gate conveyors it adds,
// every crate and every effect. `objects` and `switches` only point into
// those. Pictures and sounds are borrowed from the ResourceManager.
//
// The rules of play run without real time: every call to update is one tick
// (1/100 s) and all chance comes from rand(), so a run is repeatable after
// srand. Board positions are in cells, screen positions in pixels, counters
// in ticks.
class SceneGame : public tamo::Scene {
public:
    // Bounds that keep every tick short whatever a level file asks for. The
    // shared crate speed stops at MAX_CRATE_SPEED cells per game tick, one
    // crate enters at most MAX_CRATE_JOURNEY cells in one tick, and a star
    // is left out while MAX_LIVE_EFFECTS effects are alive (life markers are
    // always made). Sensible levels never come near them: the speed of a
    // level stops growing, even in endless play, where adding its increment
    // no longer changes the float, which for every shipped level happens at
    // 64 or below.
    static constexpr float MAX_CRATE_SPEED = 64.0f;
    static constexpr int MAX_CRATE_JOURNEY = 2 * static_cast<int>(MAX_CRATE_SPEED);
    static constexpr size_t MAX_LIVE_EFFECTS = 4096;

    SceneGame();
    virtual ~SceneGame();

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // Board.
    // Screen pixels of a grid position: (20(x + y) - 200, 10(y - x) + 120).
    tamo::Vector2f toScreen(const tamo::Vector2f& grid) const;
    // The switch whose screen position is nearest to the point and closer
    // than 30 pixels (the first of equally near ones), or null.
    // Only the game itself may toggle what it finds: a const game hands
    // out const switches.
    const BoardObject* findSwitchNear(const tamo::Vector2f& point) const;
    BoardObject* findSwitchNear(const tamo::Vector2f& point);
    // From a switch, the nearest other switch within about 45.6° of the
    // direction (unit vector, grid space), or `from` itself when none lies
    // there. With `from` null: the first switch, or null without switches.
    const BoardObject* findSwitchInDirection(const BoardObject* from,
                                             const tamo::Vector2f& direction) const;
    BoardObject* findSwitchInDirection(BoardObject* from, const tamo::Vector2f& direction);
    // One game tick of the stick cursor.
    void stepCursor();
    // The picture a conveyor shows this frame; empty when it keeps the
    // picture it has.
    std::string conveyorImageName(const BoardObject& conveyor) const;
    void chooseConveyorImage(BoardObject& conveyor);
    // Moves the node's object towards the front while its depth key is
    // smaller than its predecessor's; equal keys stay in order.
    void sortStep(std::list<BoardObject*>::iterator node);
    static float depthKey(const BoardObject& object);
    void drawBoard();
    // The grid object of a cell, or null for an empty cell or one outside.
    // A scene seen as const hands out only const objects.
    const BoardObject* tileAt(int column, int row) const;
    BoardObject* tileAt(int column, int row);

    // Crates.
    // Puts a crate out of the truck into the exit cell, which must be free.
    // Does nothing in a level without colours.
    void spawnCrate(BoardObject& truck, BoardObject& exit);
    // One tick of a crate's journey; true when it has left the board and is
    // to be removed and destroyed.
    bool moveCrate(BoardObject& crate);

    // Trucks, gates, scoring.
    void updateTruck(BoardObject& truck);
    void deliverCrate(BoardObject& crate, BoardObject& gate);
    void updateEffects();

    void setPaused(bool paused);
    void quit();

    // Read access for tests, tools and the bot.
    int getLevel() const { return level; }
    int getTick() const { return tick; }
    int getScore() const { return score; }
    int getLivesLost() const { return play.livesLost; }
    int getTruckCount() const { return truckCount; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    float getCrateSpeed() const { return crateSpeed; }
    // Cells entered by the crate that went furthest in the last game tick.
    int getLongestJourney() const { return longestJourney; }
    int getCountdown() const { return play.countdown; }
    bool isEnding() const { return play.ending; }
    bool isWon() const { return play.won; }
    bool isPaused() const { return play.paused; }
    bool isQuitting() const { return play.quitting; }
    const BoardObject* getSelectedSwitch() const { return selectedSwitch; }
    BoardObject* getSelectedSwitch() { return selectedSwitch; }
    const std::list<BoardObject*>& getObjects() const { return objects; }
    const std::list<BoardObject*>& getSwitches() const { return switches; }
    const std::vector<std::unique_ptr<BoardObject>>& getTiles() const { return tiles; }
    const std::vector<int>& getColours() const { return colours; }
    const std::list<Effect>& getEffects() const { return effects; }
    // Picture names now shown; the overlay's is empty when there is none.
    const std::string& getOverlayName() const { return overlayName; }
    const std::string& getPauseButtonName() const { return pauseButtonName; }
    const std::string& getQuitButtonName() const { return quitButtonName; }
    const tamo::Sprite* getOverlay() const { return overlay.get(); }
    // Times the named sound was played since the scene was last entered.
    int getSoundPlays(const std::string& name) const;

private:
    void startLevel();
    void endLevelObjects();
    // The steps of update, in the order it takes them. endLevel ends the
    // level, lost or won; stepEnding puts up its result: in the same update
    // for a loss, which update finds first, and in the next for a win,
    // which it finds last.
    void endLevel(bool won);
    void readPauseKey();
    void readActionKeys();
    void readPauseMenu();
    void readTouch(const tamo::Vector2f& pointer); // a new touch only
    void playTick();                               // neither paused nor ending
    void stepEnding();                             // ending only
    void setPauseButton(const std::string& name);
    void setQuitButton(const std::string& name);
    void showOverlay(const std::string& name);
    void playSound(const std::string& name);
    void removeCrate(BoardObject* crate);
    void toggleSwitch(BoardObject& sw);
    bool hasCrates() const;
    int cellIndex(const BoardObject& object) const;
    // The searches behind findSwitchNear and findSwitchInDirection, on the
    // switches this scene may change; the latter gives null where no other
    // switch lies in the direction.
    BoardObject* switchNear(const tamo::Vector2f& point) const;
    BoardObject* switchInDirection(const BoardObject* from, const tamo::Vector2f& direction) const;
    // The cell's place in tiles, or tiles.size() for none.
    size_t tileIndex(int column, int row) const;

    // Level and board.
    int level = 0;
    int width = 0;                    // cells
    int height = 0;                   // cells
    float crateSpeed = 0.0f;          // cells per game tick, shared by every crate
    float crateSpeedIncrement = 0.0f; // cells per game tick, per game tick
    int truckCount = 0;
    int tick = 0;           // game ticks played in this level
    int longestJourney = 0; // cells, the furthest crate of the last game tick
    std::vector<std::unique_ptr<BoardObject>> tiles; // owning, row × width + column
    std::vector<int> colours;                        // the level's gate colours
    std::list<std::unique_ptr<BoardObject>> extras;  // gate backs, under-gate belts
    std::list<std::unique_ptr<BoardObject>> crates;  // every crate on the board
    std::list<BoardObject*> objects;                 // not owning; depth order
    std::list<BoardObject*> switches;                // not owning; grid order
    std::list<Effect> effects;
    BoardObject* selectedSwitch = nullptr; // the cursor's switch; not owned, may be null
    tamo::Vector2f cursorDirection;
    int cursorCounter = 0; // updates since the cursor last started a step

    // Play state. Everything a level starts afresh is in Play, so that the
    // start of a level is one assignment of a new one.
    struct Play {
        int livesLost = 0;
        bool paused = false;
        bool ending = false;
        bool won = false;
        bool quitting = false;
        bool showResult = false;
        bool resultSoundPlayed = false;
        int countdown = 0; // updates left before the scene change after the end
        bool pointerWasPressed = false;
        bool pauseLatch = false;
        bool buttonLatch = false;
    };
    int score = 0; // carried from level to level
    Play play;

    // Display.
    tamo::Sprite background;
    tamo::Sprite pauseButton;
    tamo::Sprite quitButton;
    std::string pauseButtonName;
    std::string quitButtonName;
    std::unique_ptr<tamo::Sprite> overlay;
    std::string overlayName;
    std::unique_ptr<tamo::Animation> clickAnimation; // made on enter
    Text scoreText;
    std::map<std::string, tamo::Sound> sounds;
    std::map<std::string, int> soundPlays;
};

#endif
