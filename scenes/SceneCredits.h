// SPDX-License-Identifier: MIT
#ifndef SCENES_SCENECREDITS_H
#define SCENES_SCENECREDITS_H

#include "Scene.h"
#include "Sprite.h"
#include "Text.h"

#include <memory>
#include <string>
#include <vector>

// The exit screen: rows of bitmap text scroll up over a background at 0.3
// pixels per tick, from below the screen until the last row reaches the
// middle, then stand still. A new touch or action button quits the program
// at any time; the one that opened the credits does not.
// Registered as "credits" by its own source file.
class SceneCredits : public tamo::Scene {
public:
    // Pixels the rows rise per tick.
    static constexpr float SCROLL_STEP = 0.3f;

    SceneCredits();
    virtual ~SceneCredits();

    void enter() override;
    void leave() override;
    // Posts MESSAGE_QUIT on a touch or on button 0, 1, 2, 3 or 6 that was not
    // down at the previous tick; then scrolls.
    void update() override;
    // Draws only the rows with -40 < y < screen height.
    void draw() override;

    // The rows in order, top first; empty outside a visit.
    const std::vector<std::unique_ptr<Text>>& getRows() const { return rows; }

private:
    // Appends a row below the previous one (or below the screen's bottom
    // edge): the size decides the gap and the left edge; centred rows are
    // centred on the screen's middle instead.
    void addRow(const std::string& text, int size, bool centred);

    std::vector<std::unique_ptr<Text>> rows; // created in enter, released in leave
    tamo::Sprite background;                 // image "general"; borrowed
    bool buttonsHeld;                        // a touch or quit button was down at the previous tick
};

#endif
