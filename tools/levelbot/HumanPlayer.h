// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_HUMANPLAYER_H
#define TOOLS_LEVELBOT_HUMANPLAYER_H

#include "BotRun.h"
#include "JoystickReading.h"
#include "PlayerModel.h"

#include <map>
#include <vector>

class BeltMap;
class BoardObject;
class SceneGame;

// Plays levels headless through the real Application and game scene with a
// person's hands, as its PlayerModel describes them: one finger on the touch
// screen, or the stick cursor and button 2.
//
// It knows only what the board shows: the crates that are out, their colours
// and the switch states. Whatever it does lands no sooner than the reaction
// time after what it saw; the finger then travels to the switch in the time
// of Fitts' law and presses for pressMs, the cursor walks from switch to
// switch as the stick moves it. It plans one touch at a time and holds to it:
// the next plan is made once the finger is down, and waits for the release.
// The stick is tapped, one cursor step a tap, and each further tap and the
// button wait until the player has seen the cursor's last step.
// A switch is set for the first crate that will reach it after the touch
// lands, early if that crate is far away; when two crates want it set both
// ways too close together, the one that could not come back from the wrong
// way is served.
//
// Opens the headless window on first use, like LevelBot, and works from the
// current directory, which must hold levels/ and media/. Owns the scripted
// joystick reading it gives the Application while it plays.
class HumanPlayer {
public:
    explicit HumanPlayer(const PlayerModel& model);
    virtual ~HumanPlayer();

    // Plays the level from its start after srand(seed) until it is won or
    // lost, or tickLimit game updates have passed.
    BotRun play(int level, unsigned seed, int tickLimit);

    const PlayerModel& getModel() const { return model; }
    // Milliseconds the finger needs to travel that many pixels.
    static int fittsMs(const PlayerModel& model, float pixels);

private:
    struct Arrival {
        float eta; // updates until the crate reaches the switch
        const BoardObject* crate;
        int want;      // state it needs: 1 true, 0 false, -1 either
        bool recovers; // it can still reach its gate the other way
        bool standing; // it waits on the switch itself
    };
    struct Plan {
        BoardObject* target = nullptr;
        int landing = 0; // update in which the toggle lands
    };

    std::map<BoardObject*, std::vector<Arrival>> arrivals(SceneGame& game, const BeltMap& map);
    // The update in which a touch of sw decided now would land, or -1.
    int landing(SceneGame& game, BoardObject* sw, int now);
    bool decide(SceneGame& game, const BeltMap& map, int now, Plan& plan);
    void stepFinger(SceneGame& game, const BeltMap& map, int now, BotRun& run);
    void stepStick(SceneGame& game, const BeltMap& map, int now, BotRun& run);
    // The stick pushes (screen directions) that walk the cursor from the
    // selected switch to sw, and the switch after each push.
    bool cursorPath(SceneGame& game, BoardObject* sw, std::vector<int>& pushes,
                    std::vector<BoardObject*>& stops);
    void push(int update, bool down, float x, float y, BotRun& run);

    PlayerModel model;
    int reactionTicks;
    int pressTicks;
    tamo::JoystickReading stick;

    // The finger.
    float fingerX, fingerY;
    bool pressed;
    int releaseAt; // update of the release of the press in progress
    Plan planned;  // a touch decided but not yet made
    bool hasPlan;

    // The stick.
    std::vector<int> pushes;
    std::vector<BoardObject*> stops;
    size_t nextPush;
    int startAt;   // update at which the first push of the plan starts
    int buttonAt;  // update of the press of button 2, or -1
    int tapAt;     // update of the last tap of the stick
    int tapUntil;  // update in which the stick is let go, or -1
    bool awaiting; // a tap was made and the cursor has not moved yet
    int seenAt;    // the first update that may react to the last cursor step
    int lastStep;  // update in which the cursor last moved
    BoardObject* lastSelected;

    std::map<const BoardObject*, std::pair<float, float>> lastSeen;
    std::map<const BoardObject*, int> standingSince;
    float previousSpeed; // crate speed one update ago
    float gain;          // what the crate speed gains an update
};

#endif
