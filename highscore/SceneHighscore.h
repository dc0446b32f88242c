// SPDX-License-Identifier: MIT
#ifndef SCENEHIGHSCORE_H
#define SCENEHIGHSCORE_H

#include "HighscoreEntry.h"
#include "HighscoreFile.h"
#include "HighscoreTable.h"
#include "Keyboard.h"
#include "SaveResult.h"
#include "Scene.h"
#include "Sound.h"
#include "Sprite.h"
#include "Text.h"

#include <memory>
#include <string>
#include <vector>

// The "HIGHSCORES" screen, registered as "highscore": shows the ten best
// results and, when the final score waiting on CHANNEL_HIGHSCORE earns a
// place, lets the player type a name on the on-screen keyboard, then saves
// the table. One object, created by static initialisation. Owns the table,
// the keyboard and the texts of the rows, all of which exist only between
// enter and leave; pictures, sounds and music belong to the ResourceManager.
class SceneHighscore : public tamo::Scene {
public:
    SceneHighscore();
    virtual ~SceneHighscore();

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // The table operations; they touch nothing of the scene but the table
    // and need no window.
    // Empties the table and fills it from the file, or with the defaults
    // when there is no file that can be read. Never writes.
    void loadTable(const std::string& path = HighscoreTable::DEFAULT_PATH);
    // Places the entry in score order; the returned pointer stays valid
    // until the table is emptied.
    HighscoreEntry* addEntry(const HighscoreEntry& entry);
    // Saves the first ten entries: the file as it is now (another game may
    // have saved since it was loaded) with the entries added since the
    // load. Not saved, and why, when it failed: the old file stays whole; a
    // file that could not be read, or is no regular file, is never written.
    [[nodiscard]] SaveResult saveTable(const std::string& path = HighscoreTable::DEFAULT_PATH);
    static std::string formatScore(int score);

    // For tests: what the scene holds during a visit.
    const HighscoreTable& getTable() const;
    // Null when no name is being entered in this visit. Borrowed.
    const Keyboard* getKeyboard() const;
    // This visit's new result, or null. Borrowed from the table.
    const HighscoreEntry* getNewEntry() const;
    // The row text showing the new name, or null (no new result, or one
    // beyond the tenth place). Borrowed.
    const Text* getBlinkText() const;
    // Three per shown entry: label, name, score; rows top to bottom.
    std::vector<const Text*> getRows() const;
    const Text& getTitle() const;
    // Updates left in the blinking of the new name; 0 when nothing blinks.
    int getBlinkCounter() const;
    // True in the dark phases of the blinking: blinkText is not drawn.
    bool isNewNameHidden() const;
    // True once this visit's confirmed name is in the file.
    bool isTableSaved() const;
    // The line under the table that tells of this visit's failed save, or
    // null while no save failed. Borrowed.
    const Text* getSaveFailedText() const;

private:
    void buildRows();

    HighscoreTable table;
    std::vector<const HighscoreEntry*> added; // borrowed from table: added since the load
    std::unique_ptr<Keyboard> keyboard;       // null unless a name is entered this visit
    HighscoreEntry* newEntry;                 // borrowed from table, or null
    Text* blinkText;                          // one of rows, or null
    bool inputLatch;                          // the leave inputs wait for a release
    int blinkCounter;                         // updates
    bool tableSaved = false;                  // this visit's save reached the file
    bool saveFailed = false;                  // this visit's save was tried and failed
    tamo::Sound click;
    Text title;
    Text saveFailedText; // drawn only while saveFailed
    std::vector<std::unique_ptr<Text>> rows;
    tamo::Sprite background;
};

#endif
