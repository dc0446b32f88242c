// SPDX-License-Identifier: MIT
#include "SceneHowToPlay.h"

#include "Application.h"
#include "Input.h"
#include "MessageQueue.h"
#include "ResourceManager.h"

namespace {

SceneHowToPlay* const instance = new SceneHowToPlay();

const char* const PAGE_IMAGES[] = {"tutorial 1", "tutorial 2", "tutorial 3", "tutorial 4"};

const int FORWARD_BUTTONS = tamo::INPUT_BUTTON2 | tamo::INPUT_RIGHT;
const int BACK_BUTTONS = tamo::INPUT_LEFT;
const int SKIP_BUTTONS = tamo::INPUT_BUTTON6 | tamo::INPUT_BUTTON1;

} // namespace

SceneHowToPlay::SceneHowToPlay()
    : tamo::Scene("howtoplay"), current(0), buttonsHeld(true), countdown(0) {}

SceneHowToPlay::~SceneHowToPlay() {}

void SceneHowToPlay::enter() {
    tamo::ResourceManager* resources = tamo::ResourceManager::getInstance();
    for (const char* name : PAGE_IMAGES) {
        pages.emplace_back(&resources->getImage(name));
    }
    current = 0;
    click = tamo::Sound(&resources->getSoundBuffer("click"));
    // The press that opened the tutorial must not turn the first page.
    buttonsHeld = true;
    countdown = 0;
}

void SceneHowToPlay::leave() {
    pages.clear();
}

void SceneHowToPlay::update() {
    tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
    const bool forward = window.isPointerDown() || window.isButtonDown(FORWARD_BUTTONS);
    const bool back = window.isButtonDown(BACK_BUTTONS);

    if (countdown > 0) {
        --countdown;
    }

    // One page per press: after a turn nothing moves until every paging
    // input is up again.
    if (forward) {
        if (!buttonsHeld && !isPastTheEnd()) {
            ++current;
            click.play();
            buttonsHeld = true;
            if (isPastTheEnd()) {
                countdown = BLACK_TICKS;
            }
        }
    } else if (!back) {
        buttonsHeld = false;
    } else if (!buttonsHeld && current > 0) {
        --current;
        click.play();
        buttonsHeld = true;
    }

    // Held, the skip keeps the screen black: the menu comes once it is let go.
    if (window.isButtonDown(SKIP_BUTTONS)) {
        current = static_cast<int>(pages.size());
        countdown = BLACK_TICKS;
    }

    if (isPastTheEnd() && countdown == 0) {
        tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_APPLICATION,
                                                tamo::Message::changeScene("menu"));
    }
}

void SceneHowToPlay::draw() {
    tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
    if (isPastTheEnd()) {
        window.clear(0, 0, 0);
    } else {
        window.draw(pages[current]);
    }
}
