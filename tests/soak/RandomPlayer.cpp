// SPDX-License-Identifier: MIT
#include "RandomPlayer.h"

#include <algorithm>

namespace {

// Joystick buttons the game reads (7 is never looked at).
const int BUTTONS[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};

} // namespace

RandomPlayer::RandomPlayer(uint32_t seed)
    : random(seed), action(IDLE), remaining(0), pointerX(160), pointerY(120), dragX(0), dragY(0),
      pointerDown(false) {}

int RandomPlayer::below(int n) {
    return static_cast<int>(random() % static_cast<uint32_t>(n));
}

void RandomPlayer::step(const std::string& sceneName) {
    if (remaining <= 0) {
        if (pointerDown) {
            pressPointer(false);
        }
        reading = tamo::JoystickReading();
        begin(sceneName);
    }
    --remaining;
    if (action == TOUCH && pointerDown && (dragX != 0 || dragY != 0)) {
        pointerX = std::clamp(pointerX + dragX, 0, 319);
        pointerY = std::clamp(pointerY + dragY, 0, 239);
        movePointer(pointerX, pointerY);
    }
}

void RandomPlayer::begin(const std::string& sceneName) {
    // Weights of idle, touch, stick and button per scene. The credits end
    // the program on any press, so they mostly idle; the game gets most of
    // its presses as touches, which toggle switches.
    int weights[4] = {3, 5, 3, 3};
    if (sceneName == "credits") {
        weights[0] = 12;
        weights[1] = 1;
        weights[2] = 0;
        weights[3] = 1;
    } else if (sceneName == "game") {
        weights[0] = 4;
        weights[1] = 8;
        weights[2] = 3;
        weights[3] = 2;
    }
    int total = 0;
    for (int w : weights) {
        total += w;
    }
    int pick = below(total);
    int chosen = 0;
    while (pick >= weights[chosen]) {
        pick -= weights[chosen];
        ++chosen;
    }
    action = static_cast<Action>(chosen);

    switch (action) {
    case IDLE:
        remaining = 1 + below(sceneName == "credits" ? 150 : 60);
        break;
    case TOUCH:
        remaining = 1 + below(25);
        pointerX = below(320);
        pointerY = below(240);
        dragX = below(4) == 0 ? below(7) - 3 : 0;
        dragY = dragX != 0 ? below(7) - 3 : 0;
        movePointer(pointerX, pointerY);
        pressPointer(true);
        break;
    case STICK: {
        remaining = 1 + below(40);
        static const int16_t extremes[] = {-32768, -20000, 0, 20000, 32767};
        reading.axis[0] = extremes[below(5)];
        reading.axis[1] = extremes[below(5)];
        break;
    }
    case BUTTON: {
        remaining = 1 + below(15);
        int button = BUTTONS[below(static_cast<int>(sizeof BUTTONS / sizeof BUTTONS[0]))];
        // In the menu, button 6 leads straight to the credits and the end of
        // the run; keep it rare there so the loop spends its time playing.
        if (sceneName == "menu" && button == 6 && below(8) != 0) {
            button = 2;
        }
        reading.button[button] = true;
        if (below(4) == 0) {
            reading.button[BUTTONS[below(9)]] = true;
        }
        break;
    }
    }
}

void RandomPlayer::movePointer(int x, int y) {
    pointer.x = static_cast<uint16_t>(x);
    pointer.y = static_cast<uint16_t>(y);
}

void RandomPlayer::pressPointer(bool down) {
    pointer.down = down;
    pointerDown = down;
}
