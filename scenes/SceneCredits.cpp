// SPDX-License-Identifier: MIT
#include "SceneCredits.h"

#include "Application.h"
#include "Input.h"
#include "MessageQueue.h"
#include "ResourceManager.h"

namespace {

// Builds a column of text rows below the screen on enter, then moves them all up a little each
// tick until the last one reaches the middle. The row list drives the scene: addRow places a row
// from the one before it, update reads the last row to know when to stop, and draw skips rows
// outside the screen. One flag shared by touch and buttons limits a press to one quit message.
// leave has to empty the list before the next enter, since new rows attach to whatever is there.
SceneCredits* const instance = new SceneCredits();

const int QUIT_BUTTONS = tamo::INPUT_BUTTON6 | tamo::INPUT_BUTTON2 | tamo::INPUT_BUTTON0 |
                         tamo::INPUT_BUTTON3 | tamo::INPUT_BUTTON1;

// Rows reaching this far above the screen are no longer drawn (pixels).
const float TOP_CUTOFF = -40.0f;

// One line of the credits in the form addRow takes. An empty text still uses up the gap of its
// size, so it works as a spacer: 50 pixels for TEXT_MEDIUM, 25 for TEXT_SMALL.
struct Row {
    const char* text;
    int size;
    bool centred;
};

// Only characters with glyphs: A-Z (lower case is drawn as upper case),
// 0-9, blank and / . , : ; - ".
const Row ROWS[] = {
    {"CREDITS", TEXT_LARGE, true},
    {"", TEXT_MEDIUM, false},
    {"Producer", TEXT_MEDIUM, false},
    {"CARGOTTE TEAM", TEXT_SMALL, false},
    {"Game Design", TEXT_MEDIUM, false},
    {"THE CARGOTTE TEAM", TEXT_SMALL, false},
    {"Game Programmer", TEXT_MEDIUM, false},
    {"CARGOTTE TEAM", TEXT_SMALL, false},
    {"Engine Programmer", TEXT_MEDIUM, false},
    {"CARGOTTE TEAM", TEXT_SMALL, false},
    {"Graphics", TEXT_MEDIUM, false},
    {"CARGOTTE TEAM", TEXT_SMALL, false},
    {"Concept artist", TEXT_MEDIUM, false},
    {"CARGOTTE TEAM", TEXT_SMALL, false},
    {"Hand-held Testers", TEXT_MEDIUM, false},
    {"CARGOTTE TEAM", TEXT_SMALL, false},
    {"Everyone who played", TEXT_SMALL, false},
    {"the test builds", TEXT_SMALL, false},
    {"Fonts", TEXT_MEDIUM, false},
    {"DEJAVU SANS BOLD", TEXT_SMALL, false},
    {"DEJAVU FONTS - FREE LICENSE", TEXT_SMALL, false},
    {"Sound Effects", TEXT_MEDIUM, false},
    {"MADE FOR CARGOTTE", TEXT_SMALL, false},
    {"SYNTHESISED FROM SOURCE", TEXT_SMALL, false},
    {"BY THE CARGOTTE TEAM", TEXT_SMALL, false},
    {"Menu Music", TEXT_MEDIUM, false},
    {"COMPOSED FOR CARGOTTE", TEXT_SMALL, false},
    {"Highscore Music", TEXT_MEDIUM, false},
    {"COMPOSED FOR CARGOTTE", TEXT_SMALL, false},
    {"Game Music", TEXT_MEDIUM, false},
    {"COMPOSED FOR CARGOTTE", TEXT_SMALL, false},
    {"", TEXT_MEDIUM, false},
    {"Special thanks to", TEXT_MEDIUM, true},
    {"The free software community", TEXT_SMALL, true},
    {"Anyone who provided feedback", TEXT_SMALL, true},
    {"Everyone who participated", TEXT_SMALL, true},
    {"All the sponsors", TEXT_SMALL, true},
    {"Everyone who reported a bug", TEXT_SMALL, true},
    {"", TEXT_MEDIUM, false},
    {"And a big shout-out to", TEXT_SMALL, true},
    {"Everyone who plays on a hand-held", TEXT_SMALL, true},
    {"", TEXT_MEDIUM, false},
    {"Thank you for playing", TEXT_MEDIUM, true},
    {"", TEXT_SMALL, false},
    {"CARGOTTE", TEXT_MEDIUM, true},
};

} // namespace

SceneCredits::SceneCredits() : tamo::Scene("credits"), buttonsHeld(true) {}

SceneCredits::~SceneCredits() {}

void SceneCredits::enter() {
    // The touch or button that opened the credits must not end the program.
    buttonsHeld = true;
    background = tamo::Sprite(&tamo::ResourceManager::getInstance()->getImage("general"));
    for (const Row& row : ROWS) {
        addRow(row.text, row.size, row.centred);
    }
}

void SceneCredits::leave() {
    rows.clear();
}

void SceneCredits::update() {
    tamo::Application* app = tamo::Application::getInstance();
    tamo::RenderWindow& window = app->getWindow();
    // Touch and buttons count as one input: a button pressed while a finger is still down does not
    // quit, because the flag clears only on a tick with all of them up.
    if (window.isPointerDown() || window.isButtonDown(QUIT_BUTTONS)) {
        if (!buttonsHeld) {
            tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_APPLICATION,
                                                    tamo::Message::quit());
        }
        buttonsHeld = true;
    } else {
        buttonsHeld = false;
    }

    // The scroll ends for good once the last row has reached the middle.
    const float middle = static_cast<float>(app->getHeight() / 2);
    // The same step for the whole list keeps the gaps. The check comes before the move, so the
    // last row can stop up to one step above the middle.
    if (!rows.empty() && rows.back()->getPosition().y > middle) {
        for (const auto& row : rows) {
            tamo::Vector2f position = row->getPosition();
            position.y -= SCROLL_STEP;
            row->setPosition(position);
        }
    }
}

void SceneCredits::draw() {
    tamo::Application* app = tamo::Application::getInstance();
    tamo::RenderWindow& window = app->getWindow();
    window.clear(0, 0, 0);
    window.draw(background);
    const float bottom = static_cast<float>(app->getHeight());
    for (const auto& row : rows) {
        const float y = row->getPosition().y;
        // The first row starts 10 pixels below the bottom edge, so at 0.3 per tick it is first
        // drawn after 34 steps.
        if (y > TOP_CUTOFF && y < bottom) {
            row->draw();
        }
    }
}

void SceneCredits::addRow(const std::string& text, int size, bool centred) {
    tamo::Application* app = tamo::Application::getInstance();
    // The gap depends on the new row's size, not the previous one's. With a screen height of 240,
    // CREDITS lands at 250, the blank row at 300, Producer at 350 and the small row under it at
    // 375.
    float y = rows.empty() ? static_cast<float>(app->getHeight()) : rows.back()->getPosition().y;
    float x = 0.0f;
    switch (size) {
    case TEXT_MEDIUM:
        y += 50.0f;
        x = 60.0f;
        break;
    case TEXT_LARGE:
        y += 10.0f;
        x = 30.0f;
        break;
    default:
        y += 25.0f;
        x = 100.0f;
        break;
    }
    // Built at the origin first because centring needs the finished text's width: 100 pixels of
    // text on a 320 pixel screen start at 110.
    auto row = std::make_unique<Text>(text, 0.0f, 0.0f, size);
    if (centred) {
        x = static_cast<float>(app->getWidth()) * 0.5f - static_cast<float>(row->getWidth()) * 0.5f;
    }
    row->setPosition(x, y);
    rows.push_back(std::move(row));
}
