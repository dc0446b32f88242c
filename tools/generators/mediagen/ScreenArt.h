// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_SCREENART_H
#define MEDIAGEN_SCREENART_H

#include "Canvas.h"
#include "Lettering.h"
#include "game/ScreenSize.h"
#include "scenes/MenuLayout.h"

#include <memory>
#include <string>
#include <vector>

// Full-screen pictures (backgrounds, tutorial pages, the keyboard panel) and
// the highlights drawn over them. Borrows the lettering, which must outlive
// it. All sizes in pixels of the 320 x 240 screen.
class ScreenArt {
public:
    static constexpr int W = ScreenSize::WIDTH;
    static constexpr int H = ScreenSize::HEIGHT;

    explicit ScreenArt(const Lettering& lettering);
    virtual ~ScreenArt() = default;

    std::unique_ptr<Canvas> splash() const;
    std::unique_ptr<Canvas> title() const;
    std::unique_ptr<Canvas> general() const;
    std::unique_ptr<Canvas> level() const;
    // Page 1 to 4 of the how-to-play pictures.
    std::unique_ptr<Canvas> tutorial(int page) const;
    std::unique_ptr<Canvas> keyboard() const;

    // The plate over a menu entry, of an entry box's size.
    std::unique_ptr<Canvas> menuSelected() const;
    // A glowing frame of exactly one key's size.
    std::unique_ptr<Canvas> keyHighlight(int width, int height) const;

    // The menu entries' boxes, as the menu scene lays them out.
    static constexpr int MENU_X = MenuLayout::LEFT;
    static constexpr int MENU_Y = MenuLayout::TOP;
    static constexpr int MENU_W = MenuLayout::WIDTH;
    static constexpr int MENU_H = MenuLayout::ENTRY_HEIGHT;

    // The least room every text keeps from the screen's edges.
    static constexpr int TEXT_MARGIN = 5;

private:
    void paintFloor(cairo_t* cr) const;
    // A recessed dark plate with a one-pixel bevel, for text to sit on.
    static void plate(cairo_t* cr, double x, double y, double w, double h, double alpha = 1.0);
    // Paints a line of lettering (top-left at x, y, or centred on cx) and
    // throws std::logic_error when any of it would fall within TEXT_MARGIN
    // of the screen's edge, so that a layout that cuts text off fails the
    // build instead of shipping.
    void text(cairo_t* cr, const std::string& line, double x, double y,
              const LetterStyle& style) const;
    void textCentred(cairo_t* cr, const std::string& line, double cx, double y,
                     const LetterStyle& style) const;
    // Word-wraps text to width and paints it centred on cx; returns the
    // number of lines.
    int paintWrapped(cairo_t* cr, const std::string& text, double cx, double y, double width,
                     const LetterStyle& style, int lineStep) const;
    LetterStyle menuStyle() const;
    // A line of the small lettering centred on cx.
    void label(cairo_t* cr, const std::string& text, double cx, double y) const;
    // The pictures of each how-to-play page, drawn between its header and
    // its text plate; each gives the page's text.
    std::vector<std::string> tutorialTrucks(cairo_t* cr) const;
    std::vector<std::string> tutorialSwitches(cairo_t* cr) const;
    std::vector<std::string> tutorialScore(cairo_t* cr) const;
    std::vector<std::string> tutorialPause(cairo_t* cr) const;

    const Lettering& letters;
};

#endif
