// SPDX-License-Identifier: MIT
#include "game/PictureLookup.h"

#include "Application.h"
#include "Image.h"
#include "ResourceManager.h"
#include "ResourceTable.h"
#include "game/BoardGeometry.h"

namespace {

// Turns a board object's kind, direction and colour into a picture name and fits its sprite with
// that picture. assignImage gets the name from baseImageName, looks it up through pictureNamed and
// derives the origin from the picture's size. The prefixes are indexed by kind, so their order
// must follow the KIND_ constants, with the truck last.
const char* const KIND_PREFIXES[] = {"conveyor", "crate",       "gate",
                                     "gate bg",  "incinerator", "truck"};
} // namespace

std::string baseImageName(const BoardObject& object) {
    if (object.kind < 0 || object.kind > KIND_TRUCK) {
        return std::string();
    }
    std::string name = KIND_PREFIXES[object.kind];
    // An out-of-range colour falls back to entry 0, which keeps the COLOUR_NAMES lookups below
    // inside their table.
    const int colour = object.colour >= 0 && object.colour < tamo::COLOUR_COUNT ? object.colour : 0;
    switch (object.kind) {
    case KIND_CONVEYOR:
        // Opposite directions share a picture: 0 and 2 give "conveyor 02", 1 and 3 give "conveyor
        // 13".
        name += (object.direction == 0 || object.direction == 2) ? " 02" : " 13";
        break;
    case KIND_CRATE:
        name += std::string(" ") + tamo::COLOUR_NAMES[colour];
        break;
    case KIND_GATE:
    case KIND_GATE_BG:
        name += " " + std::to_string(object.direction) + " " + tamo::COLOUR_NAMES[colour];
        break;
    default:
        name += " " + std::to_string(object.direction);
        break;
    }
    return name;
}

tamo::Image* pictureNamed(const std::string& name) {
    // Without a window the media cannot be converted, and a process that only
    // reads levels should not load them at all.
    if (!tamo::Application::getInstance()->getWindow().isOpen()) {
        return nullptr;
    }
    return &tamo::ResourceManager::getInstance()->getImage(name);
}

void assignImage(BoardObject& object) {
    tamo::Image* image = pictureNamed(baseImageName(object));
    object.sprite.setImage(image);
    // A null picture counts as 0 × 0, so the origin formulas still run.
    const float w = image ? static_cast<float>(image->getWidth()) : 0.0f;
    const float h = image ? static_cast<float>(image->getHeight()) : 0.0f;
    if (object.kind == KIND_TRUCK) {
        object.sprite.setOrigin(BoardGeometry::truckOriginX(object.direction, w),
                                BoardGeometry::truckOriginY(object.direction, h));
    } else {
        object.sprite.setOrigin(BoardGeometry::originX(object.direction, w),
                                BoardGeometry::originY(h));
    }
}
