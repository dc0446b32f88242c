#include "HighscoreTable.h"

#include <climits>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

const char* const HighscoreTable::DEFAULT_PATH = "highscores.ksv";
const size_t HighscoreTable::SAVED_ENTRIES;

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
    const std::string name = equals == std::string::npos ? line : line.substr(equals + 1);
    return HighscoreEntry(score, name);
}

size_t HighscoreTable::read(std::istream& in) {
    // Appending every line and sorting once gives the same order as adding
    // them one by one, without a re-sort per line on a long file.
    size_t added = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (std::optional<HighscoreEntry> entry = parseLine(line)) {
            entries.push_back(*entry);
            ++added;
        }
    }
    sort();
    return added;
}

bool HighscoreTable::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return false;
    }
    read(in);
    return true;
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

bool HighscoreTable::writeFile(const std::string& path, const FileReplacer& replacer) const {
    return replacer.replace(path, toText());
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
