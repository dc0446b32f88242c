// SPDX-License-Identifier: MIT
#ifndef TOOLS_LEVELBOT_STICKHAND_H
#define TOOLS_LEVELBOT_STICKHAND_H

#include "BotRun.h"
#include "JoystickReading.h"

#include <cstddef>
#include <vector>

class BoardObject;
class SceneGame;

// A person's hand on the stick and button 2: it walks the game's cursor from
// switch to switch with taps of the stick, the cursor turning each push as
// the game turns it, and presses the button on the switch it aims at. Each
// further tap and the press wait until the player has seen the cursor's last
// step; nothing lands sooner than the reaction time after what was seen.
//
// Owns the joystick reading the Application samples while it plays (the
// caller hands it over); the game is borrowed for each call.
class StickHand {
public:
    StickHand(int reactionTicks, int pressTicks);
    virtual ~StickHand();

    tamo::JoystickReading* getReading() { return &stick; }
    // Lets go of the stick and the button and forgets the plan and the
    // cursor's steps, for a new level.
    void reset();
    // Lets go of the stick and the button.
    void letGo();

    // The update in which a press of button 2 on sw, decided now, would
    // toggle it, or -1 when the cursor cannot get there.
    int landing(SceneGame& game, const BoardObject* sw, int now);
    // Carries on with the plan: a tap, the press, or letting go. True when
    // it pressed the button in this update (the board does not show it yet).
    bool step(SceneGame& game, int now, BotRun& run);
    // No plan is under way and the board shows the last press: time to
    // decide on the next switch.
    bool readyToAim(int now) const;
    // Plans the taps to sw and the press on it; false when no path leads
    // there.
    bool aim(SceneGame& game, const BoardObject* sw, int now);

private:
    // The stick pushes (screen directions) that walk the cursor from the
    // selected switch to sw, and the switch after each push.
    bool cursorPath(SceneGame& game, const BoardObject* sw, std::vector<int>& pushes,
                    std::vector<const BoardObject*>& stops) const;

    int reactionTicks;
    int pressTicks;
    tamo::JoystickReading stick;

    bool aiming; // a plan is under way
    std::vector<int> pushes;
    std::vector<const BoardObject*> stops;
    size_t nextPush;
    int startAt;   // update at which the first push of the plan starts
    int buttonAt;  // update of the press of button 2, or -1
    int tapAt;     // update of the last tap of the stick
    int tapUntil;  // update in which the stick is let go, or -1
    bool awaiting; // a tap was made and the cursor has not moved yet
    int seenAt;    // the first update that may react to the last cursor step
    int lastStep;  // update in which the cursor last moved
    const BoardObject* lastSelected;
};

#endif
