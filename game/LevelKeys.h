// SPDX-License-Identifier: MIT
#ifndef GAME_LEVELKEYS_H
#define GAME_LEVELKEYS_H

// The keys of a level file's "key=value" lines, as the game compares them
// (exactly, case and all). The reader, the level checker and the fuzz
// dictionary's test all go by these.
class LevelKeys {
public:
    static constexpr const char* WIDTH = "width";
    static constexpr const char* HEIGHT = "height";
    static constexpr const char* CRATE_SPEED = "cratespeed";
    static constexpr const char* CRATE_INTERVAL = "crateinterval";
    static constexpr const char* CRATE_SPEED_INCREMENT = "cratespeedincrement";
    static constexpr const char* CRATES_PER_TRUCK = "cratespertruck";
    static constexpr const char* TRUCK_DELAY = "truckdelay";
    static constexpr const char* TRUCK_COUNT = "amountoftrucks";
    // The board string, decoded with the values read before it.
    static constexpr const char* TILES = "tiles";

    // The level's title: the game ignores it, the level table shows it.
    static constexpr const char* NAME = "name";

    // Every key the game reads, in the order the shipped levels list them
    // (after the name).
    static constexpr int COUNT = 9;
    static constexpr const char* ALL[COUNT] = {WIDTH,
                                               HEIGHT,
                                               CRATE_SPEED,
                                               CRATE_INTERVAL,
                                               CRATE_SPEED_INCREMENT,
                                               CRATES_PER_TRUCK,
                                               TRUCK_DELAY,
                                               TRUCK_COUNT,
                                               TILES};
};

#endif
