// SPDX-License-Identifier: MIT
#include "Recipes.h"

#include "Songs.h"
#include "SoundEffects.h"

#include <cmath>

namespace soundgen {

namespace {

// Levels in dBFS RMS. The game plays everything at one volume, so these
// files are the mix. The music sits a little under the effects, loud enough
// to carry on a hand-held's speaker; the switch, the sound the player makes
// most, stands with the effects' middle; the trucks, heard with every load,
// stay under everything else that recurs.
constexpr double MUSIC_DB = -16.2;
constexpr double EFFECT_DB = -13.5;
constexpr double SWITCH_DB = -15.0;
constexpr double TICK_DB = -15.5; // the UI's click and the crate's thud
constexpr double TRUCK_DB = -17.5;

// Peaks are rounded off from the knee up and never pass the ceiling: below
// -1 dBFS, so nothing clips on the way to the speaker.
constexpr double KNEE = 0.6;
constexpr double CEILING = 0.87;
// A tail quieter than this (48 dB under the sound's peak) is silence, and cut.
constexpr double TAIL_FLOOR = 0.004;

double amplitude(double db) {
    return std::pow(10.0, db / 20.0);
}

template <Signal (*render)(), const double& level> Signal effect() {
    Signal s = render();
    normalise(s, 1.0, 1.0);
    trimTail(s, TAIL_FLOOR);
    fadeEdges(s, 0.003, 0.01);
    normaliseLimited(s, amplitude(level), KNEE, CEILING);
    return s;
}

// No fades on the music: its ends join each other, not silence.
template <Signal (*render)()> Signal song() {
    Signal s = render();
    normaliseLimited(s, amplitude(MUSIC_DB), KNEE, CEILING);
    return s;
}

} // namespace

const std::map<std::string, Recipe>& soundRecipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"switch", effect<switchSound, SWITCH_DB>}, {"click", effect<clickSound, TICK_DB>},
        {"drive", effect<driveSound, TRUCK_DB>},    {"back", effect<backSound, TRUCK_DB>},
        {"crate", effect<crateSound, TICK_DB>},     {"point", effect<pointSound, EFFECT_DB>},
        {"life", effect<lifeSound, EFFECT_DB>},     {"fail", effect<failSound, EFFECT_DB>},
        {"win", effect<winSound, EFFECT_DB>},
    };
    return recipes;
}

const std::map<std::string, Recipe>& musicRecipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"game over", song<gameOverSong>},
        {"menu", song<menuSong>},
        {"game", song<gameSong>},
    };
    return recipes;
}

} // namespace soundgen
