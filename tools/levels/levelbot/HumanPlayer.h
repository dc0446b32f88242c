// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_HUMANPLAYER_H
#define TOOLS_LEVELBOT_HUMANPLAYER_H

#include "BotRun.h"
#include "CrateRoutes.h"
#include "PlayerModel.h"
#include "StickHand.h"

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
// a reach takes (see reachMs) and presses for pressMs, the cursor walks from switch to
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
// current directory, which must hold levels/ and media/. Owns its stick hand,
// whose joystick reading it gives the Application while it lives.
class HumanPlayer {
public:
    explicit HumanPlayer(const PlayerModel& model);
    virtual ~HumanPlayer();

    // Plays the level from its start after srand(seed) until it is won or
    // lost, or tickLimit game updates have passed.
    BotRun play(int level, unsigned seed, int tickLimit);

    const PlayerModel& getModel() const { return model; }
    // Milliseconds the finger needs to travel that many pixels.
    static int reachMs(const PlayerModel& model, float pixels);

private:
    struct Plan {
        const BoardObject* target = nullptr;
        int landing = 0; // update in which the toggle lands
    };

    // The update in which a touch of sw decided now would land, or -1.
    int landing(SceneGame& game, const BoardObject* sw, int now);
    bool decide(SceneGame& game, const BeltMap& map, int now, Plan& plan);
    void stepFinger(SceneGame& game, const BeltMap& map, int now, BotRun& run);
    void stepStick(SceneGame& game, const BeltMap& map, int now, BotRun& run);
    void push(int update, bool down, float x, float y, BotRun& run);

    PlayerModel model;
    int reactionTicks;
    int pressTicks;
    StickHand hand; // the stick and button 2, at rest when the finger plays

    // The finger.
    float fingerX, fingerY;
    bool pressed;
    int releaseAt; // update of the release of the press in progress
    Plan planned;  // a touch decided but not yet made
    bool hasPlan;

    CrateRoutes routes;
    float previousSpeed; // crate speed one update ago
    float gain;          // what the crate speed gains an update
};

#endif
