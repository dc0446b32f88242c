// SPDX-License-Identifier: MIT
#ifndef TAMO_APPLICATION_H
#define TAMO_APPLICATION_H

#include "FrameRateOverlay.h"
#include "JoystickReading.h"
#include "LoopClock.h"
#include "PointerReading.h"
#include "RenderWindow.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace tamo {

class Animation;
class Scene;
class Timer;

// The one object that ties the engine together: the window, the clock, the
// registry of scenes, the animations that advance every tick and the input
// snapshot. Created by the first getInstance (a scene's constructor, before
// main) and never destroyed. Scenes and animations are registered as plain
// pointers and not owned.
class Application {
public:
    static Application* getInstance();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // Creates the timer, seeds rand() with the calendar time and opens the
    // window. True when the window is open afterwards.
    bool init(int width, int height, int bitsPerPixel, const std::string& caption);
    // The main loop: changes to "splash", then runs fixed ticks and one draw
    // pass per loop turn until a quit. Returns at once if the window is not
    // open.
    void run();

    // Updates per second; durations in ticks are rate × seconds.
    void setUpdateRate(float rate);
    float getUpdateRate() const;
    int getWidth() const;
    int getHeight() const;
    int getBitsPerPixel() const;
    RenderWindow& getWindow();

    // Registers a scene under its name; a later one with the same name wins.
    void addScene(Scene* scene);
    // Leaves the current scene and enters the named one; an unknown name is
    // ignored. Changing to the current scene's name restarts it.
    void changeScene(const std::string& name);
    // The current scene, or null before the first change. Borrowed.
    Scene* getCurrentScene() const;
    // The registered scene of that name, or null. Borrowed.
    Scene* findScene(const std::string& name) const;

    // A null pointer is ignored; the same animation may be added twice.
    void addAnimation(Animation* animation);
    // Removes the first entry equal to the pointer, if any.
    void removeAnimation(Animation* animation);

    // Pieces of the main loop, public so that tests and the soak program can
    // drive the game tick by tick without real time.
    // Everything run does before its first loop turn.
    void start();
    // One loop turn for a clock reading in milliseconds since start: every
    // tick that is due, then one draw pass. Returns the number of ticks run.
    int runTurn(uint32_t nowMs);
    // One tick: events, application messages, the scene's update, the
    // animations, the joystick sampling.
    void runTick();
    void drawFrame();
    void processMessages();
    bool isRunning() const;

    // Replaces the real joystick with a scripted reading (tests, soak); the
    // reading is borrowed and read at the end of every tick. Null goes back
    // to the real device.
    void setScriptedJoystick(const JoystickReading* reading);
    // Replaces the pointer's events with a scripted reading (tests, soak):
    // while it is set, the window's pointer is taken from the reading where
    // the events would be read, at the start of every tick, and the device's
    // pointer events are dropped. Borrowed; null goes back to the events.
    void setScriptedPointer(const PointerReading* reading);
    int getVolume() const;
    // The loop's clock; created by init, null before.
    Timer* getTimer() const;

private:
    Application();
    void pollEvents();
    void sampleJoystick();
    void stepVolume();

    RenderWindow window;
    bool running;
    std::unique_ptr<Timer> timer;
    float updateRate;
    int width;
    int height;
    int bitsPerPixel;
    int volume; // SDL_mixer scale, 0 to 128
    std::string caption;
    Scene* currentScene;                  // not owned
    std::map<std::string, Scene*> scenes; // not owned
    std::list<Animation*> animations;     // not owned, registration order
    uint16_t buttons;
    LoopClock clock;
    FrameRateOverlay frameRate;
    const JoystickReading* scriptedJoystick; // borrowed, usually null
    const PointerReading* scriptedPointer;   // borrowed, usually null
};

} // namespace tamo

#endif
