// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_REVIEWSHEETS_H
#define MEDIAGEN_REVIEWSHEETS_H

#include "Lettering.h"

#include <string>
#include <utility>
#include <vector>

// Review aids built from the written files, not from the drawing code, so
// they show exactly what the game will load. Borrows the lettering.
class ReviewSheets {
public:
    explicit ReviewSheets(const Lettering& lettering);
    virtual ~ReviewSheets() = default;

    // Every picture of the table, labelled with its name; magenta shows as a
    // chequer. mediaRoot holds "media/". Throws std::runtime_error when a
    // picture can't be read or the sheet can't be written.
    void contactSheet(const std::string& mediaRoot, const std::string& outPath) const;
    // A small board laid out by the game's projection, origins and depth
    // order over "level", with the head-up display, at 320 x 240 and
    // enlarged three times beside it.
    void mockBoard(const std::string& mediaRoot, const std::string& outPath) const;

    // The six crates and gates side by side, as seen with normal vision, on
    // the 16-bit screen (RGB565), with deuteranopia and with protanopia (one
    // row each, enlarged four times), to check that the symbols tell every
    // colour apart and that no tone bands or merges on the device.
    void colourCheck(const std::string& mediaRoot, const std::string& outPath) const;

    // The full-screen pictures with what the game draws over them: the
    // splash with its four lines, the title with a highlighted entry, the
    // tutorial pages, the board's banners, the highscore table with and
    // without the keyboard and the credits mid-scroll; 3 x 4 screens at
    // 320 x 240.
    void screenPreview(const std::string& mediaRoot, const std::string& outPath) const;

    // Every switch in both its states, as the board shows it (highlighted)
    // and in the plain frame of its blink, at 1 x and 3 x, in colour and in
    // grey; each row with the count of pixels whose grey level differs by
    // more than 40 % between the two highlighted states, and between each
    // state's two frames of the cursor's blink.
    void switchSheet(const std::string& mediaRoot, const std::string& outPath) const;
    // Screens of the game in play (24-bit BMP files as the level bot saves
    // them), each in colour and in grey, doubled, labelled.
    void playSheet(const std::vector<std::pair<std::string, std::string>>& labelledShots,
                   const std::string& outPath) const;

private:
    const Lettering& letters;
};

#endif
