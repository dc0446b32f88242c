// SPDX-License-Identifier: MIT
#ifndef TESTS_WITHOUTWINDOW_H
#define TESTS_WITHOUTWINDOW_H

#include "Application.h"
#include "RenderWindow.h"
#include "game/GameWindow.h"

// Closes the Application's window for the rest of a scope, as in a process
// with no display, and opens it again afterwards if it was open before.
// Owns nothing; points at the Application.
class WithoutWindow {
public:
    WithoutWindow() : app(tamo::Application::getInstance()), wasOpen(app->getWindow().isOpen()) {
        app->getWindow().close();
    }
    WithoutWindow(const WithoutWindow&) = delete;
    WithoutWindow& operator=(const WithoutWindow&) = delete;
    ~WithoutWindow() {
        if (wasOpen) {
            GameWindow::open(*app);
        }
    }

private:
    tamo::Application* const app;
    const bool wasOpen;
};

#endif
