// SPDX-License-Identifier: MIT
#ifndef HIGHSCOREENTRY_H
#define HIGHSCOREENTRY_H

#include <string>

// One result of the highscore table: a score and the name typed for it. A
// plain value; the table keeps the entries and hands out pointers to them.
class HighscoreEntry {
public:
    HighscoreEntry(int score, const std::string& name) : score(score), name(name) {}
    virtual ~HighscoreEntry() = default;

    int getScore() const { return score; }
    // Any characters but a line feed; empty while the player has not named it.
    const std::string& getName() const { return name; }
    void setName(const std::string& newName) { name = newName; }

private:
    int score;
    std::string name;
};

#endif
