// SPDX-License-Identifier: MIT
#include "Recipes.h"

#include "Songs.h"
#include "SoundEffects.h"

namespace soundgen {

namespace {

// Effects sit near -14 dBFS RMS, the music about 6 dB under them so that
// every event is heard over it; both keep headroom below full scale.
constexpr double SOUND_RMS = 0.2;
constexpr double SOUND_PEAK = 0.89;
constexpr double MUSIC_RMS = 0.1;
constexpr double MUSIC_PEAK = 0.7;

template <Signal (*render)()> Signal effect() {
    Signal s = render();
    fadeEdges(s, 0.003, 0.01);
    normalise(s, SOUND_RMS, SOUND_PEAK);
    return s;
}

// No fades on the music: its ends join each other, not silence.
template <Signal (*render)()> Signal song() {
    Signal s = render();
    normalise(s, MUSIC_RMS, MUSIC_PEAK);
    return s;
}

} // namespace

const std::map<std::string, Recipe>& soundRecipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"switch", effect<switchSound>}, {"click", effect<clickSound>},
        {"drive", effect<driveSound>},   {"back", effect<backSound>},
        {"crate", effect<crateSound>},   {"point", effect<pointSound>},
        {"life", effect<lifeSound>},     {"fail", effect<failSound>},
        {"win", effect<winSound>},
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
