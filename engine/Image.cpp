// SPDX-License-Identifier: MIT
#include "Image.h"

#include "PictureFileCheck.h"

#include <SDL.h>
#include <SDL_image.h>

namespace tamo {

Image::Image() : surface(nullptr) {}

Image::~Image() {
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
}

bool Image::loadFromFile(const std::string& path, bool keepFormat) {
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    // A picture of a size far beyond the game's would cost its decoded
    // size in memory, however small the file: it stays empty.
    SDL_Surface* decoded = isPictureFileSafe(path) ? IMG_Load(path.c_str()) : nullptr;
    if (keepFormat || decoded == nullptr) {
        surface = decoded;
        return surface != nullptr;
    }
    surface = SDL_DisplayFormat(decoded);
    SDL_FreeSurface(decoded);
    if (surface != nullptr) {
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 255, 0, 255));
    }
    return surface != nullptr;
}

int Image::getWidth() const {
    return surface ? surface->w : 0;
}

int Image::getHeight() const {
    return surface ? surface->h : 0;
}

SDL_Surface* Image::getSurface() const {
    return surface;
}

} // namespace tamo
