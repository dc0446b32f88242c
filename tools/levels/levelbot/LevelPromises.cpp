// SPDX-License-Identifier: MIT
#include "LevelPromises.h"

#include <iostream>
#include <string>

// Holds the runs of one level against what the level set promises, printing a line for each broken
// promise and returning how many there were. botFailures judges the bot's runs and the untouched
// ones, humanFailures the finger, stick and slow players by the level's place in the set. Neither
// keeps any state or changes the summary, so they can be called in either order and their counts
// added up.
int LevelPromises::botFailures(const LevelSummary& s) {
    int failures = 0;
    for (const BotRun& r : s.bot) {
        if (!r.won) {
            std::cout << LevelSummary::levelPath(s.level) << ": seed " << r.seed << ": the bot "
                      << (r.ended ? "lost" : "did not finish") << " after " << r.ticks
                      << " ticks (score " << r.score << ", " << r.wrong << " wrong, crates "
                      << r.crates << ")\n";
            ++failures;
        } else if (r.livesLost > 0) {
            // A quick machine that sees every crate coming loses none: a
            // life it loses is a board no player can keep up with.
            std::cout << LevelSummary::levelPath(s.level) << ": seed " << r.seed
                      << ": the bot lost " << r.livesLost << " of its lives\n";
            ++failures;
        }
    }
    for (const BotRun& r : s.idle) {
        // Exactly 24000 ticks still passes. A run cut off by the tick limit fails however short it
        // was.
        if (!r.ended || r.ticks > IDLE_LIMIT) {
            std::cout << LevelSummary::levelPath(s.level) << ": seed " << r.seed
                      << ": without a touch the level "
                      << (r.ended ? "lasts " + std::to_string(r.ticks / 100) + " s"
                                  : std::string("never ends"))
                      << "; it must be won or lost within " << IDLE_LIMIT / 100 << " s\n";
            ++failures;
        }
    }
    // The first level teaches the one verb: nobody wins it without
    // flipping its switch.
    if (s.level == 1) {
        for (const BotRun& r : s.idle) {
            if (r.won) {
                std::cout << LevelSummary::levelPath(s.level) << ": seed " << r.seed
                          << ": the first level is won without a touch\n";
                ++failures;
            }
        }
    } else {
        for (const BotRun& r : s.idle) {
            // A lost game passes whatever it scored. Against a bot mean of 1000, a game won or cut
            // off passes with 500 points and fails with 501; one cut off may thus count twice,
            // here and above.
            const bool lost = r.ended && !r.won;
            if (!lost && r.score > 0.5 * s.botScore()) {
                std::cout << LevelSummary::levelPath(s.level) << ": seed " << r.seed
                          << ": without a touch the level scores " << r.score
                          << ", more than half the bot's mean "
                          << LevelSummary::fixed(s.botScore(), 0) << "\n";
                ++failures;
            }
        }
    }
    return failures;
}

int LevelPromises::humanFailures(const LevelSummary& s, int levels,
                                 const std::set<int>& stickExcused) {
    int failures = 0;
    // Adds to the failures counted outside it. A player without runs in the summary is passed
    // over, and lives lost in a won run do not count, unlike for the bot.
    auto mustWinAll = [&](const std::string& who) {
        auto found = s.humans.find(who);
        if (found == s.humans.end()) {
            return;
        }
        for (const BotRun& r : found->second) {
            if (!r.won) {
                std::cout << LevelSummary::levelPath(s.level) << ": seed " << r.seed << ": the "
                          << who << " player " << (r.ended ? "lost" : "did not finish") << " after "
                          << r.ticks << " ticks (score " << r.score << ", " << r.wrong
                          << " wrong, crates " << r.crates << ")\n";
                ++failures;
            }
        }
    };
    mustWinAll("finger");
    // The excuse counts only from level 9 on: level 8 must be won with the stick even if it is in
    // the set.
    if (s.level <= 8 || stickExcused.count(s.level) == 0) {
        mustWinAll("stick");
    }
    if (s.level <= LevelSummary::firstThird(levels)) {
        mustWinAll("slow");
    }
    auto slow = s.humans.find("slow");
    if (s.level >= LevelSummary::lastThirdFrom(levels) && slow != s.humans.end()) {
        const int struggles = LevelSummary::strugglesOf(slow->second);
        // Doubling keeps the test in whole numbers: of 10 seeds, 5 struggles fail and 6 pass, so
        // exactly half is not enough. This is one failure for the level, not one a seed.
        if (2 * struggles <= static_cast<int>(slow->second.size())) {
            std::cout << LevelSummary::levelPath(s.level)
                      << ": the slow player loses a life or the level on "
                      << "only " << struggles << " of " << slow->second.size()
                      << " seeds; the last third of the set should be harder for it\n";
            ++failures;
        }
    }
    return failures;
}
