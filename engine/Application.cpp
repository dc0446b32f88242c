// SPDX-License-Identifier: MIT
#include "Application.h"
#include "Random.h"

#include "Animation.h"
#include "Input.h"
#include "MessageQueue.h"
#include "Scene.h"
#include "Timer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace tamo {

// Runs the engine's loop: run calls start once and then runTurn, which executes the ticks that are
// due and draws once. A tick takes input events and queued messages first, then updates the scene
// and the animations, and samples the joystick last. The button bits from that sampling are shared
// by the window, the volume control and the frame rate overlay. The instance is made on the first
// call and never deleted, so static objects can still reach it while they are being destroyed.
Application* Application::getInstance() {
    static Application* instance = new Application();
    return instance;
}

Application::Application()
    : running(false), updateRate(100.0f), width(0), height(0), bitsPerPixel(0), volume(0),
      currentScene(nullptr), buttons(0), clock(100.0), scriptedJoystick(nullptr),
      scriptedPointer(nullptr) {}

Application::~Application() {
    window.close();
    animations.clear();
    scenes.clear();
}

bool Application::init(int w, int h, int bpp, const std::string& title) {
    timer.reset(new Timer());
    width = w;
    height = h;
    bitsPerPixel = bpp;
    caption = title;
    volume = 40;
    buttons = 0;
    // A caller that wants a repeatable sequence has to seed again after init.
    tamo::srand(static_cast<unsigned>(time(nullptr)));
    window.open(width, height, bitsPerPixel, caption);
    return window.isOpen();
}

void Application::run() {
    if (!window.isOpen()) {
        return;
    }
    start();
    // A quit clears the flag in the middle of a turn, but the ticks still due and the draw pass
    // finish before the loop ends.
    while (running) {
        runTurn(timer->getElapsedMilliseconds());
    }
}

void Application::start() {
    Mix_Volume(-1, volume);
    Mix_VolumeMusic(volume);
    // Lets start work without init having made the timer.
    if (!timer) {
        timer.reset(new Timer());
    }
    timer->reset();
    running = true;
    changeScene("splash");
    // Read again after the splash has been entered, so the loop clock starts from that moment and
    // not from the timer's reset.
    clock.start(timer->getElapsedMilliseconds());
}

int Application::runTurn(uint32_t nowMs) {
    clock.advance(nowMs);
    int ticks = 0;
    // No limit per turn: after a stall the loop catches up tick by tick and
    // draws once, so game time never slows down with the drawing.
    while (clock.isTickDue()) {
        runTick();
        clock.tickDone();
        ++ticks;
    }
    drawFrame();
    return ticks;
}

void Application::runTick() {
    pollEvents();
    // Before the update, so a scene change posted during one tick takes effect at the start of the
    // next, and the new scene gets that tick's update.
    processMessages();
    if (currentScene != nullptr) {
        currentScene->update();
    }
    // Every list entry is advanced, so an animation registered twice moves two steps per tick.
    for (Animation* animation : animations) {
        animation->update();
    }
    sampleJoystick();
    // Set after the scene's update, which therefore sees the buttons sampled at the end of the
    // previous tick.
    window.setButtons(buttons);
    stepVolume();
}

void Application::drawFrame() {
    if (currentScene != nullptr) {
        currentScene->draw();
    }
    // In seconds; without a timer the overlay is given time 0.
    const double now = timer ? timer->getElapsedMilliseconds() / 1000.0 : 0.0;
    frameRate.update(now);
    frameRate.draw((buttons & INPUT_BUTTON5) != 0);
    window.flip();
}

void Application::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Only pointer events are skipped; a quit still gets through while a script is set.
        if (scriptedPointer != nullptr &&
            (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
             event.type == SDL_MOUSEBUTTONUP)) {
            continue;
        }
        switch (event.type) {
        case SDL_MOUSEMOTION:
            window.setPointerPosition(static_cast<float>(event.motion.x),
                                      static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            window.setPointerDown(true);
            break;
        case SDL_MOUSEBUTTONUP:
            window.setPointerDown(false);
            break;
        case SDL_QUIT:
            running = false;
            break;
        default:
            break;
        }
    }
    // Applied once the events are drained, so the scripted pointer holds on every tick, even one
    // without events.
    if (scriptedPointer != nullptr) {
        window.setPointerPosition(static_cast<float>(scriptedPointer->x),
                                  static_cast<float>(scriptedPointer->y));
        window.setPointerDown(scriptedPointer->down);
    }
}

void Application::processMessages() {
    MessageQueue* queue = MessageQueue::getInstance();
    // The queue is tested again after each message, so one posted by a scene's enter or leave is
    // handled in this same call.
    while (queue->hasMessages(CHANNEL_APPLICATION)) {
        // Copy before acting: a scene's enter or leave may post more
        // messages on this channel, which land behind this one.
        const Message message = queue->front(CHANNEL_APPLICATION);
        queue->pop(CHANNEL_APPLICATION);
        if (message.getKind() == MESSAGE_CHANGE_SCENE) {
            changeScene(message.getName());
        } else if (message.getKind() == MESSAGE_QUIT) {
            running = false;
        }
    }
}

void Application::sampleJoystick() {
    JoystickReading reading;
    if (scriptedJoystick != nullptr) {
        reading = *scriptedJoystick;
    } else if (SDL_Joystick* joystick = window.getJoystick()) {
        reading.axis[0] = SDL_JoystickGetAxis(joystick, 0);
        reading.axis[1] = SDL_JoystickGetAxis(joystick, 1);
        const int count = SDL_JoystickNumButtons(joystick);
        for (int b = 0; b < 10 && b < count; ++b) {
            // At most ten buttons are read, and button 7 of a real device always counts as
            // released; a scripted reading is passed on unchanged.
            reading.button[b] = b != 7 && SDL_JoystickGetButton(joystick, b) != 0;
        }
    } else {
        // With neither script nor device, the buttons keep their last value.
        return;
    }
    // The qualifier is needed: inside this class the bare name finds the member function. The
    // previous buttons go in along with the new reading.
    buttons = tamo::sampleJoystick(buttons, reading);
}

void Application::stepVolume() {
    // One step per tick while a button is held: at 100 ticks a second, going from 40 to 128 takes
    // 0.88 seconds. With both held at 40 the volume goes to 41 and back, so the mixer is not
    // called.
    const int before = volume;
    if (buttons & INPUT_VOLUME_UP) {
        volume = std::min(volume + 1, 128);
    }
    if (buttons & INPUT_VOLUME_DOWN) {
        volume = std::max(volume - 1, 0);
    }
    if (volume != before) {
        Mix_Volume(-1, volume);
        Mix_VolumeMusic(volume);
    }
}

void Application::setUpdateRate(float rate) {
    updateRate = rate;
    // The clock is told as well, since the stored rate only serves getUpdateRate.
    clock.setUpdateRate(rate);
}

float Application::getUpdateRate() const {
    return updateRate;
}

int Application::getWidth() const {
    return width;
}

int Application::getHeight() const {
    return height;
}

int Application::getBitsPerPixel() const {
    return bitsPerPixel;
}

RenderWindow& Application::getWindow() {
    return window;
}

void Application::addScene(Scene* scene) {
    scenes[scene->getName()] = scene;
}

void Application::changeScene(const std::string& name) {
    auto found = scenes.find(name);
    if (found == scenes.end()) {
        // Returns before leave is called, so the current scene carries on undisturbed.
        return;
    }
    if (currentScene != nullptr) {
        currentScene->leave();
    }
    // Switched between the two calls: leave still sees the old scene as current, and enter already
    // sees the new one.
    currentScene = found->second;
    currentScene->enter();
}

Scene* Application::getCurrentScene() const {
    return currentScene;
}

Scene* Application::findScene(const std::string& name) const {
    auto found = scenes.find(name);
    return found == scenes.end() ? nullptr : found->second;
}

void Application::addAnimation(Animation* animation) {
    if (animation != nullptr) {
        animations.push_back(animation);
    }
}

void Application::removeAnimation(Animation* animation) {
    auto found = std::find(animations.begin(), animations.end(), animation);
    if (found != animations.end()) {
        // Takes out one registration only; an animation added twice needs two removals before it
        // may be destroyed.
        animations.erase(found);
    }
}

bool Application::isRunning() const {
    return running;
}

void Application::setScriptedJoystick(const JoystickReading* reading) {
    scriptedJoystick = reading;
}

void Application::setScriptedPointer(const PointerReading* reading) {
    scriptedPointer = reading;
}

int Application::getVolume() const {
    return volume;
}

Timer* Application::getTimer() const {
    // The Application keeps ownership, and a later init replaces the timer, so a pointer obtained
    // earlier must not be used after it.
    return timer.get();
}

} // namespace tamo
