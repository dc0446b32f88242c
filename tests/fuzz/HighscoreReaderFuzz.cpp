// SPDX-License-Identifier: MIT
// libFuzzer target for the highscore file reader: any bytes are read as
// "highscores.ksv". The table must come out in order, every score must
// format, and what the writer writes must read back as the same first ten
// entries.
#include "highscore/HighscoreTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>

namespace {

void fail(const char* what, long long detail) {
    std::fprintf(stderr, "highscore reader broke its contract: %s (%lld)\n", what, detail);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    HighscoreTable table;
    std::istringstream in(bytes);
    const size_t added = table.read(in);
    if (added != table.getSize()) {
        fail("read reports a different count than it stored", static_cast<long long>(added));
    }

    const HighscoreEntry* previous = nullptr;
    for (const HighscoreEntry& entry : table.getEntries()) {
        if (previous != nullptr && previous->getScore() < entry.getScore()) {
            fail("table out of order", entry.getScore());
        }
        if (entry.getName().find('\n') != std::string::npos) {
            fail("a name holds a line feed", entry.getScore());
        }
        const std::string shown = HighscoreTable::formatScore(entry.getScore());
        if (shown.empty()) {
            fail("a score formats to nothing", entry.getScore());
        }
        table.qualifies(entry.getScore());
        previous = &entry;
    }

    HighscoreTable again;
    std::istringstream written(table.toText());
    again.read(written);
    const size_t expected = std::min(table.getSize(), HighscoreTable::SAVED_ENTRIES);
    if (again.getSize() != expected) {
        fail("the written file reads back with another length",
             static_cast<long long>(again.getSize()));
    }
    auto a = table.getEntries().begin();
    for (const HighscoreEntry& b : again.getEntries()) {
        if (a->getScore() != b.getScore() || a->getName() != b.getName()) {
            fail("an entry changed on the way through the file", b.getScore());
        }
        ++a;
    }
    return 0;
}
