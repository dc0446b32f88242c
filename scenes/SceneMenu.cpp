// SPDX-License-Identifier: MIT
#include "SceneMenu.h"

#include "Application.h"
#include "Input.h"
#include "MenuLayout.h"
#include "MessageQueue.h"
#include "Music.h"
#include "ResourceManager.h"

#include <algorithm>

namespace {

SceneMenu* const instance = new SceneMenu();

// The entry column of the background picture, in screen pixels.
const float COLUMN_LEFT = static_cast<float>(MenuLayout::LEFT);
const float COLUMN_RIGHT = static_cast<float>(MenuLayout::RIGHT);
const float FIRST_ENTRY_TOP = static_cast<float>(MenuLayout::TOP);
const float ENTRY_HEIGHT = static_cast<float>(MenuLayout::ENTRY_HEIGHT);

const int MENU_BUTTONS =
    tamo::INPUT_BUTTON6 | tamo::INPUT_BUTTON2 | tamo::INPUT_UP | tamo::INPUT_DOWN;

void post(const std::string& scene) {
    tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_APPLICATION,
                                            tamo::Message::changeScene(scene));
}

} // namespace

SceneMenu::SceneMenu()
    : tamo::Scene("menu"), selected(-1), pointerWasPressed(true), buttonsHeld(true),
      music(nullptr) {}

SceneMenu::~SceneMenu() {}

void SceneMenu::enter() {
    // Whatever is still held from the previous screen waits for a release.
    selected = -1;
    pointerWasPressed = true;
    buttonsHeld = true;

    items = {"Play", "How to Play", "Highscore", "Quit"};

    tamo::ResourceManager* resources = tamo::ResourceManager::getInstance();
    background = tamo::Sprite(&resources->getImage("title"));
    highlight = tamo::Sprite(&resources->getImage("menu selected"));

    // Back from the tutorial or the highscore table the menu music may still
    // be the one playing; starting it again would restart the tune.
    music = &resources->getMusic("menu");
    if (!music->isPlaying()) {
        music->play();
    }
    click = tamo::Sound(&resources->getSoundBuffer("click"));
}

void SceneMenu::leave() {
    background = tamo::Sprite();
    items.clear();
    music = nullptr;
}

void SceneMenu::update() {
    tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
    const bool pressed = window.isPointerDown();
    const float x = window.getPointerX();
    const float y = window.getPointerY();
    const int count = static_cast<int>(items.size());
    const bool inColumn = x >= COLUMN_LEFT && x <= COLUMN_RIGHT && y >= FIRST_ENTRY_TOP;
    const int row = static_cast<int>((y - FIRST_ENTRY_TOP) / ENTRY_HEIGHT);

    if (!buttonsHeld) {
        if (window.isButtonDown(tamo::INPUT_DOWN)) {
            selected = std::min(selected + 1, count - 1);
        } else if (window.isButtonDown(tamo::INPUT_UP)) {
            selected = std::max(selected - 1, 0);
        }
    }

    // A finger that slides off its entry cancels it for good: only a new
    // touch selects again, so lifting elsewhere never confirms anything.
    if (pressed && !pointerWasPressed) {
        if (inColumn && row < count) {
            selected = row;
            click.play();
        } else {
            selected = -1;
        }
    } else if (pressed && pointerWasPressed) {
        if (!inColumn || row != selected) {
            selected = -1;
        }
    }

    if (selected >= 0) {
        const bool lifted = !pressed && pointerWasPressed;
        const bool confirmed = !buttonsHeld && window.isButtonDown(tamo::INPUT_BUTTON2);
        if (lifted || confirmed) {
            activate(selected);
        }
    }

    if (!buttonsHeld && window.isButtonDown(tamo::INPUT_BUTTON6)) {
        post("credits");
    }

    buttonsHeld = window.isButtonDown(MENU_BUTTONS);
    pointerWasPressed = pressed;
}

void SceneMenu::draw() {
    // The full-screen background covers the last frame; no clear needed.
    tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
    window.draw(background);
    if (selected >= 0) {
        highlight.setPosition(COLUMN_LEFT,
                              FIRST_ENTRY_TOP + ENTRY_HEIGHT * static_cast<float>(selected));
        window.draw(highlight);
    }
}

void SceneMenu::activate(int entry) {
    switch (entry) {
    case 0: {
        post("game");
        tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
        queue->post(tamo::CHANNEL_GAME, tamo::Message::level(1));
        queue->post(tamo::CHANNEL_GAME, tamo::Message::score(0));
        if (music != nullptr) {
            music->stop();
        }
        break;
    }
    case 1:
        post("howtoplay");
        break;
    case 2:
        post("highscore");
        break;
    case 3:
        post("credits");
        break;
    default:
        break;
    }
}
