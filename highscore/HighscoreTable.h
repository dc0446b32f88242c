// SPDX-License-Identifier: MIT
#ifndef HIGHSCORETABLE_H
#define HIGHSCORETABLE_H

#include "HighscoreEntry.h"

#include <cstddef>
#include <iosfwd>
#include <list>
#include <optional>
#include <string>

// The best results, highest score first, and their text file: one line per
// entry, the score in decimal, "=", the name, a line feed. Owns its entries
// as values in a list, so the pointers that add hands out stay valid until
// the entry is removed by clear. Has no size limit while loaded; only the
// first SAVED_ENTRIES are ever written. Needs no SDL and no file: the file
// itself is HighscoreFile's.
class HighscoreTable {
public:
    // The file the game reads and writes, in the working directory; the
    // Windows game points it at the player's application data at start.
    static const char* DEFAULT_PATH;
    static const size_t SAVED_ENTRIES = 10;
    // How much of a file is read: far more than any table the game or a
    // person writes; a longer one counts as ended there.
    static const size_t MAX_READ_BYTES = 64 * 1024;
    // Names read are cut to this many bytes: far more than the keyboard's
    // 14 letters, so every name the game wrote comes back whole.
    static const size_t MAX_NAME_BYTES = 256;

    HighscoreTable();
    HighscoreTable(const HighscoreTable&) = delete;
    HighscoreTable& operator=(const HighscoreTable&) = delete;
    virtual ~HighscoreTable();

    // Appends the entry and re-sorts: it lands below every entry with a
    // greater or equal score, above every lower one. Returns the stored
    // entry, valid until clear.
    HighscoreEntry* add(const HighscoreEntry& entry);
    void clear();
    bool isEmpty() const;
    size_t getSize() const;
    // Highest score first; equal scores in the order they were added.
    const std::list<HighscoreEntry>& getEntries() const;

    // A score qualifies when it beats the last (lowest) entry. Against an
    // empty table, a score above 0 qualifies: 0 and below are never results
    // of a game, so they must not claim a row in a table of nothing.
    bool qualifies(int score) const;

    // The ten built-in results, for when there is no file.
    void addDefaults();

    // Adds one entry per line of the first MAX_READ_BYTES of the stream, a
    // last line without a line feed included, but not a line that the bound
    // cuts; lines that parseLine rejects add nothing. A leading UTF-8
    // byte-order mark is skipped. Returns the number of entries added.
    // Reads any bytes without failing.
    size_t read(std::istream& in);
    // Writes the first SAVED_ENTRIES entries in file form.
    void write(std::ostream& out) const;
    std::string toText() const;

    // One line of the file, without its line feed. The score is read from
    // the text before the first "=" (the whole line when there is none) as a
    // stream reads an int: white space skipped, an optional sign, the digits
    // up to the first other character. A score beyond the int range is
    // clamped to INT_MAX or INT_MIN, as a stream stores it. The name is all
    // after the first "=" (the whole line when there is none), cut to
    // MAX_NAME_BYTES. No entry when
    // no digit follows the white space and sign (an empty line, a line of
    // text, a stray byte): such lines are never written by the game, and
    // taking them as 0 would fill the table with junk rows.
    static std::optional<HighscoreEntry> parseLine(const std::string& line);
    // True when the text's first line (after a byte-order mark) is a table
    // line, even one too long for read to keep: the text is a table's.
    static bool startsWithEntry(const std::string& text);

    // The score as shown: digits in groups of three from the right, joined
    // by "." (1250 gives "1.250"). 0 gives "0"; a negative score gives "-"
    // and its magnitude grouped the same way ("-1.250").
    static std::string formatScore(int score);

private:
    void sort();

    std::list<HighscoreEntry> entries;
};

#endif
