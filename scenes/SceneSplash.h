// SPDX-License-Identifier: MIT
#ifndef SCENES_SCENESPLASH_H
#define SCENES_SCENESPLASH_H

#include "Scene.h"
#include "Sprite.h"
#include "Text.h"

#include <memory>
#include <vector>

// The first screen: a full-screen picture with the maker's name, the
// competition line and the version. Waits, with no time limit, for a touch
// or an action button, then asks for the menu. Entering it is the first use
// of the ResourceManager, so every media file is loaded here.
// Registered as "splash" by its own source file.
class SceneSplash : public tamo::Scene {
public:
    SceneSplash();
    virtual ~SceneSplash();

    void enter() override;
    void leave() override;
    // Posts "menu" on every tick in which a touch or one of the buttons 0,
    // 1, 2, 3 and 6 is down; the stick does nothing. No latch: a press held
    // from before the splash counts at once.
    void update() override;
    void draw() override;

    // The texts in drawing order; empty outside a visit.
    const std::vector<std::unique_ptr<Text>>& getTexts() const { return texts; }

private:
    tamo::Sprite background;                  // image "splash"; borrowed from the ResourceManager
    std::vector<std::unique_ptr<Text>> texts; // created in enter, released in leave
};

#endif
