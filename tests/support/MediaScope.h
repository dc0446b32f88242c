// SPDX-License-Identifier: MIT
#ifndef TESTS_MEDIASCOPE_H
#define TESTS_MEDIASCOPE_H

#include "Application.h"
#include "Music.h"
#include "RenderWindow.h"
#include "ResourceManager.h"
#include "game/GameWindow.h"

#include <SDL_mixer.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

// The resource manager loads its table once per process, from whatever
// working directory the first test to use it happened to run in. A test that
// needs particular media makes one of these: it changes into the directory
// that holds them, loads them there (with the window open, or closed when
// asked, as the game would without a display) and, when it ends, goes back,
// loads the old directory's media again with the window open and leaves the
// window open or closed as it found it. So every test after it sees the
// build's own media, whatever ran before.
//
// Owns nothing but the memory of the working directory and window it found.
class MediaScope {
public:
    explicit MediaScope(const std::string& directory, bool withWindow = true)
        : app(tamo::Application::getInstance()), windowWasOpen(app->getWindow().isOpen()) {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) == nullptr) {
            throw std::runtime_error("cannot read the working directory");
        }
        old = cwd;
        setWindow(withWindow);
        if (chdir(directory.c_str()) != 0) {
            throw std::runtime_error("cannot enter " + directory);
        }
        reload();
    }
    MediaScope(const MediaScope&) = delete;
    MediaScope& operator=(const MediaScope&) = delete;
    ~MediaScope() {
        if (chdir(old.c_str()) != 0) {
            return;
        }
        setWindow(true);
        reload();
        setWindow(windowWasOpen);
    }

    const std::string& oldDirectory() const { return old; }

private:
    void setWindow(bool open) {
        tamo::RenderWindow& window = app->getWindow();
        if (open && !window.isOpen()) {
            GameWindow::open(*app);
        } else if (!open && window.isOpen()) {
            window.close();
        }
    }
    void reload() {
        // Nothing may keep playing a sound or a music that is about to be
        // freed and loaded again.
        if (app->getWindow().isOpen()) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
        }
        tamo::ResourceManager::getInstance()->reload();
        tamo::Music::current = nullptr;
    }

    tamo::Application* const app;
    const bool windowWasOpen;
    std::string old;
};

#endif
