// SPDX-License-Identifier: MIT
// Stands in for the game behind the installed launcher, to show what the game
// would see. It writes "probe-report.txt" into its working directory: that
// directory, the argument count, and the window scaling and scaling method it
// was given. When CARGOTTE_PROBE_WINDOW is set, it then opens the game's window
// through the engine and logs to "probe-pointer.log" every press with the
// pointer position the game sees, in game pixels ("down X Y"), and every
// release ("up"). It never quits on its own; the test ends it.

#include "Application.h"
#include "RenderWindow.h"
#include "Scene.h"
#include "game/GameWindow.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Registered as "splash" so that the Application's run() makes it current.
class ProbeScene : public tamo::Scene {
public:
    ProbeScene() : tamo::Scene("splash"), wasDown(false) {}

    void enter() override {
        std::ofstream("probe-pointer.log", std::ios::trunc) << "ready\n";
        wasDown = false;
    }
    void leave() override {}
    void update() override {
        tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
        const bool down = window.isPointerDown();
        if (down != wasDown) {
            std::ofstream log("probe-pointer.log", std::ios::app);
            if (down) {
                log << "down " << static_cast<int>(window.getPointerX()) << ' '
                    << static_cast<int>(window.getPointerY()) << '\n';
            } else {
                log << "up\n";
            }
        }
        wasDown = down;
    }
    void draw() override { tamo::Application::getInstance()->getWindow().clear(40, 60, 80); }

private:
    bool wasDown; // the pointer state of the previous tick
};

ProbeScene* probe = new ProbeScene();

} // namespace

int main(int argc, char**) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) {
        return 2;
    }
    const char* scaling = std::getenv("SDL12COMPAT_WINDOW_SCALING");
    const char* method = std::getenv("SDL12COMPAT_SCALE_METHOD");
    const char* sync = std::getenv("SDL12COMPAT_SYNC_TO_VBLANK");
    {
        std::ofstream report("probe-report.txt", std::ios::trunc);
        report << "cwd=" << cwd << '\n'
               << "argc=" << argc << '\n'
               << "scaling=" << (scaling != nullptr ? scaling : "(unset)") << '\n'
               << "method=" << (method != nullptr ? method : "(unset)") << '\n'
               << "sync=" << (sync != nullptr ? sync : "(unset)") << '\n';
        if (!report) {
            return 3;
        }
    }
    if (std::getenv("CARGOTTE_PROBE_WINDOW") == nullptr) {
        return 0;
    }
    tamo::Application* app = tamo::Application::getInstance();
    if (!GameWindow::open(*app)) {
        return 1;
    }
    app->setUpdateRate(100.0f);
    app->run();
    return 0;
}
