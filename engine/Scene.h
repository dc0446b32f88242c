// SPDX-License-Identifier: MIT
#ifndef TAMO_SCENE_H
#define TAMO_SCENE_H

#include <string>

namespace tamo {

// One screen of the program. Constructing a scene registers it with the
// Application under its name; scenes are created once, by static
// initialisation, and live for the whole run. A scene never switches to
// another directly: it posts MESSAGE_CHANGE_SCENE and the Application
// carries it out at the start of the next tick.
class Scene {
public:
    explicit Scene(const std::string& name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Does not unregister the scene.
    virtual ~Scene();

    // The scene has just become current.
    virtual void enter() = 0;
    // The scene is about to stop being current.
    virtual void leave() = 0;
    // One tick (1 / update rate seconds).
    virtual void update() = 0;
    // Draws onto the Application's window, once per turn however many ticks
    // ran. It may set what its own sprites and texts show (places, strings)
    // for this picture, but leaves the state that update plays by alone.
    virtual void draw() = 0;

    std::string getName() const;

private:
    std::string name;
};

} // namespace tamo

#endif
