// SPDX-License-Identifier: MIT
#ifndef GAME_PICTURELOOKUP_H
#define GAME_PICTURELOOKUP_H

#include "game/BoardObject.h"

#include <string>

namespace tamo {
class Image;
}

// The named picture of the ResourceManager while the window is open, else
// null. Borrowed.
tamo::Image* pictureNamed(const std::string& name);

// The picture name assignImage uses ("conveyor 02", "gate 1 red", "truck 0").
std::string baseImageName(const BoardObject& object);

// Sets the object's sprite image and origin from its kind, direction and
// colour. Pictures come from the ResourceManager only while the window is
// open; without one the image is null and the origin follows from a 0 × 0
// picture, so levels can be read in a process with no display.
void assignImage(BoardObject& object);

#endif
