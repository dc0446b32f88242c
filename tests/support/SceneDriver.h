// SPDX-License-Identifier: MIT
#ifndef TESTS_SCENEDRIVER_H
#define TESTS_SCENEDRIVER_H

#include "Application.h"
#include "Environment.h"
#include "Input.h"
#include "JoystickReading.h"
#include "MessageQueue.h"
#include "Music.h"
#include "PointerReading.h"
#include "RenderWindow.h"
#include "Scene.h"
#include "game/GameWindow.h"

#include <SDL.h>
#include <cstdint>
#include <string>
#include <vector>

// Drives the real Application tick by tick with scripted input and no real
// time: a scripted joystick and a scripted pointer, both owned here and lent
// to the Application while the driver lives. Opens the window if it is
// closed (the dummy video and audio drivers are set by the test runner, and
// again here for direct runs). Starts from and leaves behind a clean slate:
// no events or messages waiting, the pointer lifted at the corner, no button
// held, the real joystick and pointer events back in place.
class SceneDriver {
public:
    SceneDriver() : app(tamo::Application::getInstance()) {
        tamo::setEnvironmentDefault("SDL_VIDEODRIVER", "dummy");
        tamo::setEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
        if (!app->getWindow().isOpen()) {
            GameWindow::open(*app);
            // A fresh audio device plays nothing, whatever a closed one did.
            tamo::Music::current = nullptr;
        }
        clearInput();
        app->setScriptedJoystick(&reading);
        app->setScriptedPointer(&pointer);
        hold(0);
    }
    ~SceneDriver() {
        app->setScriptedJoystick(nullptr);
        app->setScriptedPointer(nullptr);
        clearInput();
    }

    // Makes the named scene current, as a carried-out change would.
    void enter(const std::string& name) { app->changeScene(name); }

    // Holds exactly these INPUT_* flags from now on; the current scene sees
    // them in its next update.
    void hold(uint16_t flags) {
        reading = tamo::JoystickReading();
        if (flags & tamo::INPUT_RIGHT)
            reading.axis[0] = 32767;
        if (flags & tamo::INPUT_LEFT)
            reading.axis[0] = -32768;
        if (flags & tamo::INPUT_DOWN)
            reading.axis[1] = 32767;
        if (flags & tamo::INPUT_UP)
            reading.axis[1] = -32768;
        static const struct {
            int button;
            uint16_t flag;
        } table[] = {{0, tamo::INPUT_BUTTON0}, {1, tamo::INPUT_BUTTON1}, {2, tamo::INPUT_BUTTON2},
                     {3, tamo::INPUT_BUTTON3}, {4, tamo::INPUT_BUTTON4}, {5, tamo::INPUT_BUTTON5},
                     {6, tamo::INPUT_BUTTON6}, {8, tamo::INPUT_BUTTON8}, {9, tamo::INPUT_BUTTON9}};
        for (const auto& t : table) {
            reading.button[t.button] = (flags & t.flag) != 0;
        }
        // The word a scene reads is the one sampled at the end of the last
        // tick; set it now so the next update already sees the change.
        app->getWindow().setButtons(tamo::sampleJoystick(0, reading));
    }
    void release() { hold(0); }

    // The pointer (touch screen), in the whole pixels a touch screen
    // reports; the next tick reads it where it reads the device's events.
    void touch(float x, float y) {
        moveTo(x, y);
        pointer.down = true;
    }
    void moveTo(float x, float y) {
        pointer.x = static_cast<uint16_t>(x);
        pointer.y = static_cast<uint16_t>(y);
    }
    void lift() { pointer.down = false; }

    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            app->runTick();
        }
    }
    void draw() { app->drawFrame(); }

    tamo::Scene* current() const { return app->getCurrentScene(); }
    std::string currentName() const { return current() ? current()->getName() : std::string(); }

    // Takes every message waiting on a channel, oldest first.
    static std::vector<tamo::Message> drain(int channel) {
        std::vector<tamo::Message> out;
        tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
        while (queue->hasMessages(channel)) {
            out.push_back(queue->front(channel));
            queue->pop(channel);
        }
        return out;
    }

    tamo::Application* const app;

private:
    // What one test leaves in the event queue, the message channels or the
    // window's input snapshot must not reach the next.
    void clearInput() {
        if (app->getWindow().isOpen()) {
            SDL_Event stale;
            while (SDL_PollEvent(&stale)) {
            }
        }
        for (int channel = 0; channel < 16; ++channel) {
            drain(channel);
        }
        pointer = tamo::PointerReading();
        tamo::RenderWindow& window = app->getWindow();
        window.setPointerPosition(0.0f, 0.0f);
        window.setPointerDown(false);
        window.setButtons(0);
    }

    tamo::JoystickReading reading;
    tamo::PointerReading pointer;
};

#endif
