// SPDX-License-Identifier: MIT
// The layer's joystick 0, on SDL2's virtual joysticks: one handle, opened
// before any pad is there, that reads a pad plugged in later, nothing once
// it is gone, and the next pad on the same handle; a game controller's
// buttons and left stick as SDL2's controller gives them (A, B, X, Y, Back,
// Guide, Start), which is the desktop's game-controller mode.

// SDL2's own joystick calls set the pads up; the layer's are called by
// their own names.
#define CARGOTTE_SDL12_LAYER_IMPLEMENTATION
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class LayerJoystick : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        if (virtualIndex >= 0) {
            SDL_JoystickDetachVirtual(virtualIndex);
        }
        SDL_Quit();
    }
    // A game controller of 6 axes and 15 buttons, in SDL2's controller
    // order.
    void plugPad() {
        virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        ASSERT_GE(virtualIndex, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(virtualIndex));
        raw = SDL_JoystickOpen(virtualIndex); // SDL2's own, to set the pad's state
        ASSERT_NE(raw, nullptr);
    }
    void unplugPad() {
        SDL_JoystickClose(raw);
        raw = nullptr;
        SDL_JoystickDetachVirtual(virtualIndex);
        virtualIndex = -1;
        SDL_PumpEvents();
    }
    int virtualIndex = -1;
    SDL_Joystick* raw = nullptr;
};

TEST_F(LayerJoystick, readsThePadInTheControllersOrderAndFollowsItsComings) {
    SDL_Joystick* pad = cargotte12_JoystickOpen(0);
    ASSERT_NE(pad, nullptr) << "joystick 0 must open before a pad is there";
    EXPECT_EQ(cargotte12_JoystickGetAxis(pad, 0), 0);
    EXPECT_EQ(cargotte12_JoystickGetButton(pad, 0), 0);
    EXPECT_EQ(cargotte12_JoystickOpen(1), nullptr);

    plugPad();
    SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(raw, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(raw, SDL_CONTROLLER_AXIS_LEFTY, 12345);
    SDL_PumpEvents();
    SDL_JoystickUpdate();
    struct Want {
        int button;
        Uint8 down;
    };
    const Want buttons[] = {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}};
    for (const Want& want : buttons) {
        EXPECT_EQ(cargotte12_JoystickGetButton(pad, want.button), want.down)
            << "button " << want.button;
    }
    EXPECT_EQ(cargotte12_JoystickGetAxis(pad, 0), -32768);
    EXPECT_EQ(cargotte12_JoystickGetAxis(pad, 1), 12345);
    EXPECT_GE(cargotte12_JoystickNumButtons(pad), 10);

    unplugPad();
    EXPECT_EQ(cargotte12_JoystickGetButton(pad, 0), 0);
    EXPECT_EQ(cargotte12_JoystickGetAxis(pad, 0), 0);

    // The same handle reads the next pad.
    plugPad();
    SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_PumpEvents();
    SDL_JoystickUpdate();
    EXPECT_EQ(cargotte12_JoystickGetButton(pad, 0), 1);
    cargotte12_JoystickClose(pad);
    EXPECT_EQ(cargotte12_JoystickGetButton(pad, 0), 0) << "a closed joystick reads nothing";
}

} // namespace
