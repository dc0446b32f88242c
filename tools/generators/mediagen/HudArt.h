// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_HUDART_H
#define MEDIAGEN_HUDART_H

#include "Canvas.h"
#include "Lettering.h"
#include "game/HudLayout.h"

#include <memory>
#include <string>

// The pictures drawn over the board: buttons, result banners, the touch
// ripple, stars and life markers. Borrows the lettering, which must outlive
// it.
class HudArt {
public:
    static constexpr int BUTTON = HudLayout::BUTTON_SIZE;
    static constexpr int BANNER_W = 200;
    static constexpr int BANNER_H = 50;
    static constexpr int CLICK = 40;

    explicit HudArt(const Lettering& lettering);
    virtual ~HudArt() = default;

    // "pause" or "quit"; active ones are lit.
    std::unique_ptr<Canvas> button(const std::string& which, bool active) const;
    // A banner with one line of large lettering.
    std::unique_ptr<Canvas> banner(const std::string& text, unsigned accent) const;
    // Frame 1 to 10 of the ripple that marks a touched switch.
    std::unique_ptr<Canvas> click(int frame) const;
    std::unique_ptr<Canvas> star() const;
    // The marker of a lost life (40 x 20, icon centred) and its place.
    std::unique_ptr<Canvas> life() const;
    std::unique_ptr<Canvas> lifeShadow() const;

    // The heart-shaped outline of the life icon, centred on (cx, cy).
    static void heartPath(cairo_t* cr, double cx, double cy, double size);

private:
    const Lettering& letters;
};

#endif
