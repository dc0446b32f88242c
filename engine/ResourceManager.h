// SPDX-License-Identifier: MIT
#ifndef TAMO_RESOURCEMANAGER_H
#define TAMO_RESOURCEMANAGER_H

#include "Image.h"
#include "Music.h"
#include "SoundBuffer.h"

#include <map>
#include <string>

namespace tamo {

// The single owner of every picture, sound and music of the game. The first
// getInstance loads the whole media table from "media/" under the working
// directory (the window and audio device must be open by then); no file is
// opened afterwards, unless a test calls reload. Handles never move, so
// callers keep pointers to them. A name that is not in the table gives the
// empty "dummy" handle of its kind; a file that is missing or broken leaves
// its handle empty. Nothing is ever reported.
class ResourceManager {
public:
    static ResourceManager* getInstance();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Loads the whole table again from "media/" under the current working
    // directory, into the same handles, so that pointers held elsewhere stay
    // good. A seam for test programs that need different media one after
    // another in one process; the game itself never calls it.
    void reload();

    Image& getImage(const std::string& name);
    SoundBuffer& getSoundBuffer(const std::string& name);
    Music& getMusic(const std::string& name);

    // Entries per map, "dummy" included (215, 10 and 4 once loaded).
    size_t getImageCount() const { return images.size(); }
    size_t getSoundCount() const { return sounds.size(); }
    size_t getMusicCount() const { return music.size(); }

private:
    ResourceManager();
    void loadAll();

    std::map<std::string, Image> images;
    std::map<std::string, SoundBuffer> sounds;
    std::map<std::string, Music> music;
};

} // namespace tamo

#endif
