// SPDX-License-Identifier: MIT
#ifndef MEDIAGEN_COLOURVISION_H
#define MEDIAGEN_COLOURVISION_H

// How a colour looks to a player without green-sensitive (deuteranopia) or
// red-sensitive (protanopia) cones: the published full-severity simulation
// matrices of the physiological model, applied to linear RGB. Row 0 is
// normal vision. Plain data: the colour-check sheet shows the pictures
// through them, and the picture tests judge the crates and gates by them.
namespace colourvision {

enum Vision { NORMAL = 0, DEUTERANOPIA = 1, PROTANOPIA = 2, VISIONS = 3 };

constexpr double MATRIX[VISIONS][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.367322, 0.860646, -0.227968},
     {0.280085, 0.672501, 0.047413},
     {-0.011820, 0.042940, 0.968881}},
    {{0.152286, 1.052583, -0.204868},
     {0.114503, 0.786281, 0.099216},
     {-0.003882, -0.048116, 1.051998}},
};

constexpr const char* NAME[VISIONS] = {"normal vision", "deuteranopia", "protanopia"};

} // namespace colourvision

#endif
