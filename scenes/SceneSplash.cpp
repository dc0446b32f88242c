// SPDX-License-Identifier: MIT
#include "SceneSplash.h"

#include "Application.h"
#include "Input.h"
#include "MessageQueue.h"
#include "ResourceManager.h"
#include "Version.h"

namespace {

// Shows a picture with four texts over it and asks for the menu when a touch or action button is
// down. enter works out the text positions from the application's size at that moment, and they
// stay fixed until leave drops the texts.
SceneSplash* const instance = new SceneSplash();

const int ACTION_BUTTONS = tamo::INPUT_BUTTON6 | tamo::INPUT_BUTTON2 | tamo::INPUT_BUTTON0 |
                           tamo::INPUT_BUTTON3 | tamo::INPUT_BUTTON1;

} // namespace

SceneSplash::SceneSplash() : tamo::Scene("splash") {}

SceneSplash::~SceneSplash() {}

void SceneSplash::enter() {
    tamo::Application* app = tamo::Application::getInstance();
    const float width = static_cast<float>(app->getWidth());
    const float height = static_cast<float>(app->getHeight());

    // The first request to the ResourceManager: every media file loads here.
    background = tamo::Sprite(&tamo::ResourceManager::getInstance()->getImage("splash"));

    texts.push_back(std::make_unique<Text>("Quillrock", 58.0f, 100.0f, TEXT_MEDIUM));
    texts.push_back(std::make_unique<Text>("presents", 124.0f, 130.0f, TEXT_SMALL));
    texts.push_back(
        std::make_unique<Text>("a X.Q.D.R. February 2010 entry", 6.0f, height - 16.0f, TEXT_SMALL));
    // Placed only after it is built, because its own width decides its left edge: on a 320 pixel
    // screen a 40 pixel text starts at 274, which leaves 6 pixels on the right.
    auto version = std::make_unique<Text>("v" CARGOTTE_VERSION, 0.0f, 0.0f, TEXT_SMALL);
    version->setPosition(width - static_cast<float>(version->getWidth()) - 6.0f, height - 16.0f);
    texts.push_back(std::move(version));
}

void SceneSplash::leave() {
    background = tamo::Sprite();
    // enter only appends, so without this a second visit would hold each text twice.
    texts.clear();
}

void SceneSplash::update() {
    tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
    if (window.isPointerDown() || window.isButtonDown(ACTION_BUTTONS)) {
        // The menu enters with its inputs marked as held, so the press that ends the splash
        // selects nothing there.
        tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_APPLICATION,
                                                tamo::Message::changeScene("menu"));
    }
}

void SceneSplash::draw() {
    // The full-screen background covers the last frame; no clear needed.
    tamo::Application::getInstance()->getWindow().draw(background);
    for (const auto& text : texts) {
        text->draw();
    }
}
