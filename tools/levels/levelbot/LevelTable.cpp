// SPDX-License-Identifier: MIT
#include "LevelTable.h"

#include <fstream>

// Writes the whole markdown page in one pass: an introduction, the column headings, then one row
// for each summary. It plays nothing itself; the figures come from runs already stored in the
// summaries, formatted through LevelSummary's helpers. The introduction, the headings and the row
// code depend on each other only by position, so a column added, moved or removed must change in
// the heading line, the alignment line and the row code together.
void LevelTable::write(const std::string& file, const std::vector<LevelSummary>& levels,
                       unsigned first, int seeds) {
    // Replaces an existing file. Binary mode keeps each line ending a single newline byte on every
    // platform, so the page comes out the same wherever it is written.
    std::ofstream out(file, std::ios::binary);
    // The count also sets the thirds named in the text: with 22 levels the first third ends at
    // level 7 and the last begins at level 16. This describes the set properly only when the
    // summaries cover all of its levels.
    const int count = static_cast<int>(levels.size());
    // The level count, the seed range and the two thirds are filled in from the arguments. The
    // players' timings and the results claimed for them are fixed text, so a change to
    // PlayerModel's numbers or to how the players fare has to be carried over here by hand.
    out << "# Levels\n\n"
        << "One file per level, `1.lvl` to `" << levels.size()
        << ".lvl`, played in order; the first missing number ends the game. "
           "Each file starts with a `name=` line, which the game ignores.\n\n"
        << "The table is written by the level bot (`make level-table` in the build "
           "directory, or `tools/levels/levelbot/cargotte-levelbot --table levels/README.md` run "
           "there). "
           "Every level is played on seeds "
        << first << " to " << first + seeds - 1
        << " through the game's own rules and inputs by four players:\n\n"
           "- The bot touches switches as a quick machine would: each decision made on what it "
           "saw a third of a second before, the touch landing before the crate reaches the "
           "switch, one switch at most three times a second, touches a tenth of a second "
           "apart. It wins every level on every seed and loses no life.\n"
           "- The finger is one person's finger: it acts on what the board shows no sooner "
           "than 250 ms after seeing it, travels between switches in the time a reach takes "
           "(100 ms + 150 ms × log2(1 + distance ÷ 20 px)), presses for 80 ms and makes one "
           "touch at a time. It wins every level on every seed.\n"
           "- The stick player moves the cursor from switch to switch with taps of the stick, "
           "as the game moves it, and presses button 2: each tap, and the press, no sooner "
           "than 250 ms after it saw the cursor's last step and the board. It wins every "
           "level on every seed: on these boards one tap mostly takes the cursor to the "
           "switch it wants, so it keeps up with a finger.\n"
           "- The slow finger is a casual player: 450 ms reactions and 250 ms for each bit of a "
           "reach."
           " It wins the first third of the set (levels 1 to "
        << LevelSummary::firstThird(count) << ") on every seed; from level "
        << LevelSummary::lastThirdFrom(count)
        << " on it loses lives or the level on most seeds.\n\n"
        << "`tests/replay/replay.sh` plays the finger's touches of one level and seed again, in "
           "real time, into the game in a real window; the suite does so for levels 1, 11 and "
           "22 and checks that the game ends as it did headless.\n\n"
        << "Columns: crates put out (mean), gate colours, switches, trucks (V and W letters, "
           "and the loads they bring: the trucks' first loads plus the reloads the shared "
           "counter allows), the bot's mean score and lives left, the mean score when nobody "
           "touches anything (and how many of those games were lost), how long the longest "
           "of those untouched games lasts until it is won or lost, toggles a minute, the "
           "shortest time between two decisions (median over the seeds), each human player's "
           "wins, mean score and mean lives left, the finger's mean time from the level's start "
           "to its win, and the difficulty: "
           "toggles a minute weighted by crate speed and speed-up.\n\n"
        << "| Level | Idea | Crates | Colours | Switches | Trucks | Bot score | Lives left | "
           "Untouched | Untouched ends (s) | Toggles/min | Tightest (s) | "
           "Finger wins | Finger score | Finger lives | Finger's time (s) | Stick wins | Stick "
           "score | Stick lives | "
           "Slow wins | Slow score | Slow lives | Difficulty |\n"
        << "|---:|---|---:|---:|---:|---|---:|---:|---|---:|---:|---:|"
           "---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const LevelSummary& s : levels) {
        const LevelSummary::Facts& f = s.facts;
        std::string trucks;
        // A truck letter with no trucks is left out; one V and two W trucks give "1 V + 2 W".
        if (f.trucksV) {
            trucks += std::to_string(f.trucksV) + " V";
        }
        if (f.trucksW) {
            trucks += std::string(trucks.empty() ? "" : " + ") + std::to_string(f.trucksW) + " W";
        }
        // Loads are worked out from the crates put out, not from the level's truck count: a mean
        // of 45 crates at 6 to a truck is 7.5 loads. The test avoids dividing by zero when the
        // level gives no crates per truck.
        const double loads = f.cratesPerTruck > 0 ? s.crates() / f.cratesPerTruck : 0.0;
        trucks += ", " + LevelSummary::fixed(loads, 1) + " loads";
        // The untouched cell joins mean score and losses, as in "120 (18/20 lost)". The longest
        // untouched game is in ticks, so 9100 shows as 91, while -1 must become "never" before the
        // division.
        out << "| " << s.level << " | " << f.name << " | " << LevelSummary::fixed(s.crates(), 1)
            << " | " << f.colours << " | " << f.switches << " | " << trucks << " | "
            << LevelSummary::fixed(s.botScore(), 0) << " | "
            << LevelSummary::fixed(s.livesLeft(), 2) << " | "
            << LevelSummary::fixed(s.idleScore(), 0) << " (" << s.idleLosses() << "/"
            << s.idle.size() << " lost) | "
            << (s.idleLongest() < 0 ? std::string("never")
                                    : LevelSummary::fixed(s.idleLongest() / 100.0, 0))
            << " | " << LevelSummary::fixed(s.pace(), 1) << " | "
            << LevelSummary::fixed(s.tightest(), 2) << " | ";
        // The order of humanModels has to match the headings: finger, stick, slow.
        for (const PlayerModel& m : LevelSummary::humanModels()) {
            auto found = s.humans.find(m.name);
            // A player without runs still fills its cells, with 0/0 and zero means, so later
            // columns stay in place. The empty list is static so that the reference can bind to it
            // without copying any runs.
            static const std::vector<BotRun> none;
            const std::vector<BotRun>& runs = found == s.humans.end() ? none : found->second;
            out << LevelSummary::winsOf(runs) << "/" << runs.size() << " | "
                << LevelSummary::fixed(
                       LevelSummary::meanOf(runs, [](const BotRun& r) { return double(r.score); }),
                       0)
                << " | "
                << LevelSummary::fixed(
                       LevelSummary::meanOf(runs,
                                            [](const BotRun& r) { return double(r.livesLeft()); }),
                       2)
                << " | ";
            // The finger alone has a fourth cell, its mean winning time, matching the extra
            // heading; it shows 0 when the finger won no run.
            if (m.name == PlayerModel::finger().name) {
                out << LevelSummary::fixed(LevelSummary::winSecondsOf(runs), 0) << " | ";
            }
        }
        out << LevelSummary::fixed(s.difficulty(), 1) << " |\n";
    }
}
