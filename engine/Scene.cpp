// SPDX-License-Identifier: MIT
#include "Scene.h"

#include "Application.h"

namespace tamo {

// Stores the name, then registers with the Application before the derived part exists.
Scene::Scene(const std::string& name) : name(name) {
    Application::getInstance()->addScene(this);
}

Scene::~Scene() {}

std::string Scene::getName() const {
    return name;
}

} // namespace tamo
