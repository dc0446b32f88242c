// SPDX-License-Identifier: MIT
#include "HighscoreTable.h"

#include <algorithm>
#include <climits>
#include <istream>
#include <ostream>
#include <sstream>

const char* HighscoreTable::DEFAULT_PATH = "highscores.ksv";

namespace {

// An editor's UTF-8 byte-order mark would turn the first line, the best
// entry, into one without a score, and the next save would drop it.
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

size_t afterByteOrderMark(const std::string& text) {
    return text.compare(0, BYTE_ORDER_MARK.size(), BYTE_ORDER_MARK) == 0 ? BYTE_ORDER_MARK.size()
                                                                         : 0;
}

} // namespace
const size_t HighscoreTable::SAVED_ENTRIES;
const size_t HighscoreTable::MAX_READ_BYTES;
const size_t HighscoreTable::MAX_NAME_BYTES;

HighscoreTable::HighscoreTable() {}

HighscoreTable::~HighscoreTable() {}

void HighscoreTable::sort() {
    // list::sort is a stable merge sort and relinks nodes, so equal scores
    // keep their age order and handed-out pointers stay valid.
    entries.sort([](const HighscoreEntry& a, const HighscoreEntry& b) {
        return a.getScore() > b.getScore();
    });
}

HighscoreEntry* HighscoreTable::add(const HighscoreEntry& entry) {
    entries.push_back(entry);
    HighscoreEntry* added = &entries.back();
    sort();
    return added;
}

void HighscoreTable::clear() {
    entries.clear();
}

bool HighscoreTable::isEmpty() const {
    return entries.empty();
}

size_t HighscoreTable::getSize() const {
    return entries.size();
}

const std::list<HighscoreEntry>& HighscoreTable::getEntries() const {
    return entries;
}

bool HighscoreTable::qualifies(int score) const {
    if (entries.empty()) {
        return score > 0;
    }
    return score > entries.back().getScore();
}

void HighscoreTable::addDefaults() {
    static const struct {
        const char* name;
        int score;
    } defaults[] = {
        {"Noob", 250},         {"Newbie", 1250},    {"Novice", 2500}, {"mr L337", 5000},
        {"Average Joe", 7500}, {"Zef", 10000},      {"Pilvo", 12500}, {"Quarnix4", 16250},
        {"Tolvane", 20000},    {"Your mom", 25000},
    };
    for (const auto& entry : defaults) {
        add(HighscoreEntry(entry.score, entry.name));
    }
}

std::optional<HighscoreEntry> HighscoreTable::parseLine(const std::string& line) {
    const size_t equals = line.find('=');
    const size_t end = equals == std::string::npos ? line.size() : equals;
    size_t i = 0;
    while (i < end && (line[i] == ' ' || (line[i] >= '\t' && line[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < end && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    if (i >= end || line[i] < '0' || line[i] > '9') {
        return std::nullopt;
    }
    // Stop growing once past the int range: a megabyte of digits must not
    // overflow, and the clamp below gives the same result.
    long long magnitude = 0;
    for (; i < end && line[i] >= '0' && line[i] <= '9'; ++i) {
        if (magnitude <= static_cast<long long>(INT_MAX) + 1) {
            magnitude = magnitude * 10 + (line[i] - '0');
        }
    }
    const long long value = negative ? -magnitude : magnitude;
    int score;
    if (value > INT_MAX) {
        score = INT_MAX;
    } else if (value < INT_MIN) {
        score = INT_MIN;
    } else {
        score = static_cast<int>(value);
    }
    // A name of megabytes would be drawn glyph by glyph in every frame.
    const std::string name = equals == std::string::npos ? line.substr(0, MAX_NAME_BYTES)
                                                         : line.substr(equals + 1, MAX_NAME_BYTES);
    return HighscoreEntry(score, name);
}

size_t HighscoreTable::read(std::istream& in) {
    // Appending every line and sorting once gives the same order as adding
    // them one by one, without a re-sort per line on a long file.
    // One byte past the bound tells whether the bound cut the text.
    std::string text(MAX_READ_BYTES + 1, '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > MAX_READ_BYTES) {
        // The line the bound cut is not kept: a save would write its cut-off
        // name back as if it were the whole one.
        const bool lineEndsAtBound = text[MAX_READ_BYTES] == '\n';
        text.resize(MAX_READ_BYTES);
        if (!lineEndsAtBound) {
            const size_t lastEnd = text.rfind('\n');
            text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
        }
    }
    size_t start = afterByteOrderMark(text);
    size_t added = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (std::optional<HighscoreEntry> entry = parseLine(text.substr(start, end - start))) {
            entries.push_back(*entry);
            ++added;
        }
        start = end + 1;
    }
    sort();
    return added;
}

bool HighscoreTable::startsWithEntry(const std::string& text) {
    const size_t start = afterByteOrderMark(text);
    const size_t end = text.find('\n', start);
    // The score and the "=" lie in the line's first bytes; the name does not
    // matter here.
    const size_t length = std::min(end == std::string::npos ? text.size() - start : end - start,
                                   static_cast<size_t>(MAX_NAME_BYTES));
    return parseLine(text.substr(start, length)).has_value();
}

void HighscoreTable::write(std::ostream& out) const {
    size_t count = 0;
    for (const HighscoreEntry& entry : entries) {
        if (count++ == SAVED_ENTRIES) {
            break;
        }
        out << entry.getScore() << '=' << entry.getName() << '\n';
    }
}

std::string HighscoreTable::toText() const {
    std::ostringstream out;
    write(out);
    return out.str();
}

std::string HighscoreTable::formatScore(int score) {
    if (score == 0) {
        return "0";
    }
    // In long long, so that the magnitude of INT_MIN fits.
    long long magnitude = score < 0 ? -static_cast<long long>(score) : score;
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    grouped = digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3) {
        grouped += '.';
        grouped += digits.substr(i, 3);
    }
    return score < 0 ? "-" + grouped : grouped;
}
