#include "Application.h"

#include <cstdlib>
#include <iostream>

int main(int, char**) {
    tamo::Application* app = tamo::Application::getInstance();
    if (!app->init(320, 240, 16, "Cargotte")) {
        std::cerr << "Failed to init app" << std::endl;
        return EXIT_FAILURE;
    }
    app->setUpdateRate(100.0f);
    app->run();
    return EXIT_SUCCESS;
}
