// SPDX-License-Identifier: MIT
#ifndef SCENES_SCENEHOWTOPLAY_H
#define SCENES_SCENEHOWTOPLAY_H

#include "Scene.h"
#include "Sound.h"
#include "Sprite.h"

#include <vector>

// The four tutorial pages, one full-screen picture each. Forward (a touch,
// button 2 or the stick right) and back (the stick left) turn one page per
// press; paging past the last page, or a skip button (6 or 1), shows a
// black screen for a quarter of a second and returns to the menu. Leaves
// the music alone. Registered as "howtoplay" by its own source file.
class SceneHowToPlay : public tamo::Scene {
public:
    // Ticks of black screen before the menu comes back.
    static constexpr int BLACK_TICKS = 25;

    SceneHowToPlay();
    virtual ~SceneHowToPlay();

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // The page shown: 0 to 3, or 4 for the black screen past the last page.
    int getCurrent() const { return current; }
    // Ticks left before returning to the menu; 0 when idle.
    int getCountdown() const { return countdown; }

private:
    bool isPastTheEnd() const { return current == static_cast<int>(pages.size()); }

    std::vector<tamo::Sprite> pages; // "tutorial 1" to "tutorial 4", always four; images borrowed
    int current;                     // index into pages; pages.size() is past the end
    tamo::Sound click;
    bool buttonsHeld; // a page turned and the paging inputs are not all released yet
    int countdown;    // ticks
};

#endif
