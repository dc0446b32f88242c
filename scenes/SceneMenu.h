// SPDX-License-Identifier: MIT
#ifndef SCENES_SCENEMENU_H
#define SCENES_SCENEMENU_H

#include "Scene.h"
#include "Sound.h"
#include "Sprite.h"

#include <string>
#include <vector>

namespace tamo {
class Music;
}

// The main menu. The background picture already shows the four entries;
// the scene only draws a highlight over the selected one. An entry is
// selected with the stick (one step per press, no wrap-around) or by
// touching it, and confirmed with button 2 or by lifting the finger on it;
// button 6 goes straight to the credits. Starts the menu music unless it is
// already the current music. Registered as "menu" by its own source file.
class SceneMenu : public tamo::Scene {
public:
    SceneMenu();
    virtual ~SceneMenu();

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // The highlighted entry (0 "Play" to 3 "Quit"), or -1 for none.
    int getSelected() const { return selected; }

private:
    void activate(int entry);

    int selected;
    bool pointerWasPressed;         // touch state at the previous tick
    bool buttonsHeld;               // any of down, up, button 2, button 6 at the previous tick
    std::vector<std::string> items; // entry labels; their count bounds selection and hit boxes
    tamo::Sprite background;        // image "title"; borrowed
    tamo::Sprite highlight;         // image "menu selected"; borrowed
    tamo::Sound click;
    tamo::Music* music; // "menu"; borrowed from the ResourceManager, null outside a visit
};

#endif
