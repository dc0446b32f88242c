// SPDX-License-Identifier: MIT
#ifndef HIGHSCOREFILE_H
#define HIGHSCOREFILE_H

#include "FileIdentity.h"
#include "FileReplacer.h"
#include "HighscoreEntry.h"
#include "HighscoreTable.h"
#include "SaveResult.h"

#include <string>
#include <vector>

// The highscore table's file, as the game reads and saves it: a bounded
// read that never blocks, and saves that are serialised between games and
// merge into whatever the file holds at that moment, so that two games
// finishing together both keep their results. Owns its path and replacer;
// the tables it fills belong to the caller. Needs no SDL.
class HighscoreFile {
public:
    // What a read found at the path.
    enum State {
        // A regular file, read (at most HighscoreTable::MAX_READ_BYTES of it).
        STATE_READ,
        // Nothing there: the defaults stand in, and a save creates the file.
        STATE_MISSING,
        // A file that exists but could not be read: the defaults stand in,
        // and no save ever replaces it, or its table would be lost.
        STATE_UNREADABLE,
        // A FIFO, a directory, a device: counts as no file for showing, and
        // is never written.
        STATE_NOT_A_FILE,
        // A regular file with bytes in it but not one table line (someone's
        // other file, reached through a link): the defaults stand in, and
        // no save ever replaces it.
        STATE_NOT_A_TABLE,
    };

    // How often a save reads and merges again when the file keeps changing
    // under it before it gives up.
    static const int MAX_ATTEMPTS = 8;

    explicit HighscoreFile(const std::string& path = HighscoreTable::DEFAULT_PATH,
                           const FileReplacer& replacer = FileReplacer());
    virtual ~HighscoreFile();

    // Adds the file's entries to the table when the state is STATE_READ;
    // otherwise leaves the table unchanged.
    State read(HighscoreTable& table) const;

    // Saves the entries into the file: under the lock, the table is read
    // again as it is now (the defaults when there is no file), the entries
    // are added to it, and its first ten are written, unless the file was
    // changed since it was read, when all that is done again. Not saved,
    // with the file untouched and the reason told, when the file could not
    // be read, is not a regular file, holds no table, is reached through
    // someone else's link or can't be written (see FileReplacer).
    [[nodiscard]] SaveResult insert(const std::vector<HighscoreEntry>& entries) const;

    const std::string& getPath() const;

private:
    // read's work on the file, telling also which file it read.
    [[nodiscard]] static State readFile(const std::string& file, HighscoreTable& table,
                                        FileIdentity& identity);

    std::string path;
    FileReplacer replacer;
};

#endif
