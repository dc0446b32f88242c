// SPDX-License-Identifier: MIT
#include "Keyboard.h"

#include "Application.h"
#include "Input.h"
#include "KeyboardLayout.h"
#include "RenderWindow.h"
#include "ResourceManager.h"

namespace {

// Turns touches, stick pushes and button presses into a typed text on a sliding panel. Each update
// moves the panel, trims an over-long text, then handles pointer, stick and buttons in that order.
// Pointer and button presses end in typeCharacter, while the stick only moves the selection,
// following the neighbour characters stored in the keys. Typing return merely raises done: the
// owner polls isDone and calls hide itself.
const char BACKSPACE = KeyboardLayout::BACKSPACE;
const char RETURN = KeyboardLayout::RETURN;

} // namespace

Keyboard::Keyboard(int maxLength)
    : maxLength(maxLength), textField(" ", 0.0f, 0.0f, TEXT_SMALL), selected(nullptr),
      click(&tamo::ResourceManager::getInstance()->getSoundBuffer("click")),
      offset(static_cast<float>(tamo::Application::getInstance()->getHeight())), shown(false),
      done(false), cutDelay(0), buttonLatch(true), pointerLatch(true) {
    keys.reserve(KeyboardLayout::KEY_COUNT);
    for (const KeyPlace& k : KeyboardLayout::KEYS) {
        // Exactly four characters are copied, one per direction, so every neighbours string in the
        // layout must have at least four.
        keys.emplace_back(k.character, static_cast<float>(k.x), static_cast<float>(k.y), k.type,
                          std::string(k.neighbours, 4));
    }
}

Keyboard::~Keyboard() {}

void Keyboard::show() {
    shown = true;
}

void Keyboard::hide() {
    shown = false;
}

bool Keyboard::isShown() const {
    return shown;
}

bool Keyboard::isDone() const {
    return done;
}

std::string Keyboard::getText() const {
    // A negative maxLength counts as 0; cast directly, it would become a huge length and lift the
    // limit.
    return text.substr(0, maxLength < 0 ? 0 : static_cast<size_t>(maxLength));
}

const std::string& Keyboard::getFullText() const {
    return text;
}

void Keyboard::setText(const std::string& newText) {
    text = newText;
}

void Keyboard::typeCharacter(char c) {
    if (c == BACKSPACE) {
        // Editing starts from the limited text. With a limit of 14 and 15 characters held,
        // backspace leaves 13, and another letter replaces the fifteenth instead of making a
        // sixteenth.
        std::string current = getText();
        if (!current.empty()) {
            current.pop_back();
            text = current;
        }
    } else if (c == RETURN) {
        done = true;
    } else {
        text = getText() + c;
    }
    click.play();
}

const Key* Keyboard::findKeyAt(const tamo::Vector2f& point) const {
    for (const Key& key : keys) {
        if (key.contains(point)) {
            return &key;
        }
    }
    return nullptr;
}

const Key* Keyboard::findNeighbour(int direction) const {
    // With nothing selected the first push lands on Q itself, whatever its direction.
    const char wanted = selected != nullptr ? selected->getNeighbour(direction) : 'Q';
    if (wanted == 0) {
        return nullptr;
    }
    for (const Key& key : keys) {
        if (key.getCharacter() == wanted) {
            return &key;
        }
    }
    return nullptr;
}

void Keyboard::select(const Key* key) {
    selected = key;
    if (key != nullptr) {
        highlight.setImage(
            &tamo::ResourceManager::getInstance()->getImage(key->getHighlightImageName()));
    }
}

void Keyboard::update() {
    tamo::Application* app = tamo::Application::getInstance();
    const float height = static_cast<float>(app->getHeight());
    if (shown) {
        // Each update covers a seventh of the remaining distance, so the slide slows as it nears
        // its end: 70 goes to 60, then to about 51.4.
        offset = offset + (0.0f - offset) / 7.0f;
    } else {
        offset = offset + (height - offset) / 10.0f;
    }
    // While hidden and more than 10 pixels down, the panel takes no input. The countdown, the
    // selection and both latches keep their values until updates get past here again.
    if (!shown && offset > 10.0f) {
        return;
    }

    if (cutDelay > 0) {
        --cutDelay;
    }
    // A character typed below sets cutDelay to 10 after this check, so an excess one survives nine
    // updates and goes in the tenth. A longer text from setText shrinks by one character per
    // update.
    if (text.size() > static_cast<size_t>(maxLength < 0 ? 0 : maxLength) && cutDelay == 0) {
        text.pop_back();
    }

    const tamo::RenderWindow& window = app->getWindow();
    const bool pointerDown = window.isPointerDown();
    if (pointerDown && !pointerLatch) {
        pointerLatch = true;
        // Cleared before the hit test, so a touch beside the keys removes the highlight.
        selected = nullptr;
        const Key* key = findKeyAt(tamo::Vector2f(window.getPointerX(), window.getPointerY()));
        if (key != nullptr) {
            select(key);
            typeCharacter(key->getCharacter());
            cutDelay = CUT_DELAY;
        }
    } else if (!pointerDown && pointerLatch) {
        pointerLatch = false;
        selected = nullptr;
    }

    int direction = -1;
    if (!buttonLatch) {
        static const int directions[] = {tamo::INPUT_RIGHT, tamo::INPUT_UP, tamo::INPUT_LEFT,
                                         tamo::INPUT_DOWN};
        // The index d matches the order of the neighbours string. There is no break, so the last
        // match wins: right and up together select up.
        for (int d = 0; d < 4; ++d) {
            if (window.isButtonDown(directions[d])) {
                direction = d;
            }
        }
    }
    if (direction >= 0) {
        buttonLatch = true;
        select(findNeighbour(direction));
    }

    // Tested again because a stick push above closes the latch, so one update never both moves the
    // selection and types from it.
    if (!buttonLatch) {
        if (selected != nullptr && window.isButtonDown(tamo::INPUT_BUTTON2)) {
            buttonLatch = true;
            typeCharacter(selected->getCharacter());
            cutDelay = CUT_DELAY;
        } else if (window.isButtonDown(tamo::INPUT_BUTTON1)) {
            buttonLatch = true;
            typeCharacter(BACKSPACE);
            cutDelay = CUT_DELAY;
        }
    }

    const int latchInputs = tamo::INPUT_RIGHT | tamo::INPUT_UP | tamo::INPUT_LEFT |
                            tamo::INPUT_DOWN | tamo::INPUT_BUTTON2 | tamo::INPUT_BUTTON0 |
                            tamo::INPUT_BUTTON3 | tamo::INPUT_BUTTON1 | tamo::INPUT_BUTTON6;
    // Stick and buttons share one latch. It reopens only here, after the presses were handled, so
    // a new press acts in the next update at the earliest.
    if (!window.isButtonDown(latchInputs)) {
        buttonLatch = false;
    }
}

void Keyboard::draw() {
    tamo::Application* app = tamo::Application::getInstance();
    if (!(offset < static_cast<float>(app->getHeight()))) {
        return;
    }
    tamo::RenderWindow& window = app->getWindow();
    tamo::Sprite panel(&tamo::ResourceManager::getInstance()->getImage("keyboard"));
    panel.setPosition(0.0f, offset);
    window.draw(panel);

    // Draws the whole text, so an excess character shows until it is cut, although getText leaves
    // it out.
    textField.setString(text);
    textField.setPosition(static_cast<float>(KeyboardLayout::TEXT_X),
                          static_cast<float>(KeyboardLayout::TEXT_Y) + offset);
    textField.setSize(TEXT_MEDIUM);
    textField.draw();

    if (selected != nullptr) {
        const tamo::Vector2f position = selected->getPosition();
        highlight.setPosition(position.x, position.y + offset);
        window.draw(highlight);
    }
}

const std::vector<Key>& Keyboard::getKeys() const {
    return keys;
}

const Key* Keyboard::getSelected() const {
    return selected;
}

float Keyboard::getOffset() const {
    return offset;
}
