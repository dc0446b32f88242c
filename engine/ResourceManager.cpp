// SPDX-License-Identifier: MIT
#include "ResourceManager.h"

#include "ResourceTable.h"

namespace tamo {

ResourceManager* ResourceManager::getInstance() {
    // The pointer is set only once loading has finished.
    static ResourceManager* instance = new ResourceManager();
    return instance;
}

ResourceManager::ResourceManager() {
    loadAll();
}

void ResourceManager::loadAll() {
    images["dummy"];
    sounds["dummy"];
    music["dummy"];
    for (const ResourceEntry& row : imageTable()) {
        images[row.name].loadFromFile(row.file, row.keepFormat);
    }
    for (const ResourceEntry& row : soundTable()) {
        sounds[row.name].loadFromFile(row.file);
    }
    for (const ResourceEntry& row : musicTable()) {
        Music& m = music[row.name];
        m.loadFromFile(row.file);
        m.setLoop(true);
    }
}

void ResourceManager::reload() {
    // Every row is loaded again over its old handle (which frees what it
    // held first); only the rows of the table exist besides "dummy".
    loadAll();
}

Image& ResourceManager::getImage(const std::string& name) {
    auto found = images.find(name);
    return found != images.end() ? found->second : images["dummy"];
}

SoundBuffer& ResourceManager::getSoundBuffer(const std::string& name) {
    auto found = sounds.find(name);
    return found != sounds.end() ? found->second : sounds["dummy"];
}

Music& ResourceManager::getMusic(const std::string& name) {
    auto found = music.find(name);
    return found != music.end() ? found->second : music["dummy"];
}

} // namespace tamo
