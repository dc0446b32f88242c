// SPDX-License-Identifier: MIT
#include "Application.h"
#include "game/GameWindow.h"

#include <cstddef>
#include <cstdlib>
#include <iostream>

// The window icon, a PNG file's bytes built into the program.
extern const unsigned char windowIconPng[];
extern const std::size_t windowIconPng_size;

int main(int, char**) {
    tamo::Application* app = tamo::Application::getInstance();
    app->getWindow().setIcon(windowIconPng, windowIconPng_size);
    if (!GameWindow::open(*app)) {
        std::cerr << "Failed to init app" << std::endl;
        return EXIT_FAILURE;
    }
    app->setUpdateRate(100.0f);
    app->run();
    // Close the audio device before the process ends: SDL's audio thread
    // would otherwise keep running while the libraries are unloaded at exit,
    // and can crash the process after the player has quit.
    app->getWindow().close();
    return EXIT_SUCCESS;
}
