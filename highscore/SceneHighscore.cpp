// SPDX-License-Identifier: MIT
#include "SceneHighscore.h"

#include "Application.h"
#include "HighscoreLayout.h"
#include "Input.h"
#include "MessageQueue.h"
#include "RenderWindow.h"
#include "ResourceManager.h"

#include <iostream>

namespace {

const int MAX_NAME_LENGTH = 14;
const size_t SHOWN_ROWS = 10;
const int BLINK_PHASE = 60; // updates
// In the glyphs the bitmap font has: capitals, digits, blanks.
const char* const SAVE_FAILED_TEXT = "THE TABLE COULD NOT BE SAVED";

} // namespace

SceneHighscore::SceneHighscore()
    : tamo::Scene("highscore"), newEntry(nullptr), blinkText(nullptr), inputLatch(true),
      blinkCounter(0), title(" ", 0.0f, 0.0f, TEXT_SMALL),
      saveFailedText(SAVE_FAILED_TEXT, 0.0f, static_cast<float>(HighscoreLayout::SAVE_FAILED_Y),
                     TEXT_SMALL) {}

SceneHighscore::~SceneHighscore() {}

void SceneHighscore::enter() {
    tamo::ResourceManager* resources = tamo::ResourceManager::getInstance();
    tamo::Application* app = tamo::Application::getInstance();
    click = tamo::Sound(&resources->getSoundBuffer("click"));
    blinkCounter = 0;
    tableSaved = false;
    saveFailed = false;
    keyboard.reset();
    newEntry = nullptr;
    blinkText = nullptr;
    inputLatch = true;
    background = tamo::Sprite(&resources->getImage("general"));
    background.setPosition(0.0f, 0.0f);

    loadTable();

    // Normally there is one final score at most. Should several be waiting
    // (games that never reached this screen), only one result per visit can
    // be named: the best one that qualifies, the earliest of equal ones.
    // Each is measured against the table as loaded.
    bool qualified = false;
    int bestScore = 0;
    tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
    while (queue->hasMessages(tamo::CHANNEL_HIGHSCORE)) {
        resources->getMusic("game over").play();
        const tamo::Message& message = queue->front(tamo::CHANNEL_HIGHSCORE);
        if (message.getKind() == tamo::MESSAGE_FINAL_SCORE && table.qualifies(message.getValue()) &&
            (!qualified || message.getValue() > bestScore)) {
            qualified = true;
            bestScore = message.getValue();
        }
        queue->pop(tamo::CHANNEL_HIGHSCORE);
    }
    if (qualified) {
        keyboard.reset(new Keyboard(MAX_NAME_LENGTH));
        keyboard->show();
        newEntry = addEntry(HighscoreEntry(bestScore, ""));
    }

    title.setString("HIGHSCORES");
    title.setSize(TEXT_LARGE);
    title.setPosition(static_cast<float>(app->getWidth() / 2) +
                          (-0.5f * static_cast<float>(title.getWidth())),
                      static_cast<float>(HighscoreLayout::TITLE_Y));
    saveFailedText.setPosition(
        static_cast<float>((app->getWidth() - saveFailedText.getWidth()) / 2),
        static_cast<float>(HighscoreLayout::SAVE_FAILED_Y));
    buildRows();
}

void SceneHighscore::buildRows() {
    const int width = tamo::Application::getInstance()->getWidth();
    size_t position = 1;
    for (const HighscoreEntry& entry : table.getEntries()) {
        if (position > SHOWN_ROWS) {
            break;
        }
        const float y = static_cast<float>(HighscoreLayout::rowY(static_cast<int>(position)));
        rows.emplace_back(new Text(std::to_string(position) + ".",
                                   static_cast<float>(HighscoreLayout::LABEL_X), y, TEXT_MEDIUM));
        rows.emplace_back(
            new Text(entry.getName(), static_cast<float>(HighscoreLayout::NAME_X), y, TEXT_MEDIUM));
        if (&entry == newEntry) {
            blinkText = rows.back().get();
        }
        std::unique_ptr<Text> score(new Text(formatScore(entry.getScore()), 0.0f, y, TEXT_MEDIUM));
        score->setPosition(
            static_cast<float>(width - score->getWidth() - HighscoreLayout::SCORE_RIGHT_MARGIN), y);
        rows.push_back(std::move(score));
        ++position;
    }
}

void SceneHighscore::leave() {
    keyboard.reset();
    tamo::Music& music = tamo::ResourceManager::getInstance()->getMusic("game over");
    if (music.isPlaying()) {
        music.stop();
    }
    newEntry = nullptr;
    blinkText = nullptr;
    added.clear();
    table.clear();
    rows.clear();
}

void SceneHighscore::update() {
    tamo::Application* app = tamo::Application::getInstance();
    if (blinkCounter > 0) {
        --blinkCounter;
    }
    if (keyboard) {
        keyboard->update();
        if (keyboard->isShown() && keyboard->isDone()) {
            const std::string name = keyboard->getText();
            newEntry->setName(name);
            if (blinkText != nullptr) {
                blinkText->setString(name);
            }
            keyboard->hide();
            // The press that typed Return is still down: it must not leave too.
            inputLatch = true;
            blinkCounter = static_cast<int>(app->getUpdateRate() * 5.0f);
            // A save that fails leaves the file with the table it had, which
            // is what the next visit reads; the name stays on screen for this
            // visit, and one line under the table tells the player that it
            // was not saved. The log says why.
            const SaveResult result = saveTable();
            tableSaved = result.isSaved();
            saveFailed = !tableSaved;
            if (saveFailed) {
                std::cerr << "The highscore table was not saved: " << result.getReason()
                          << std::endl;
            }
        }
        if (keyboard->isShown()) {
            return;
        }
    }

    const tamo::RenderWindow& window = app->getWindow();
    const bool leaveDown =
        window.isPointerDown() ||
        window.isButtonDown(tamo::INPUT_BUTTON6 | tamo::INPUT_BUTTON2 | tamo::INPUT_BUTTON0 |
                            tamo::INPUT_BUTTON3 | tamo::INPUT_BUTTON1);
    if (!leaveDown) {
        inputLatch = false;
    } else if (!inputLatch) {
        inputLatch = true;
        click.play();
        tamo::MessageQueue::getInstance()->post(tamo::CHANNEL_APPLICATION,
                                                tamo::Message::changeScene("menu"));
    }
}

void SceneHighscore::draw() {
    tamo::RenderWindow& window = tamo::Application::getInstance()->getWindow();
    window.clear(0, 0, 0);
    window.draw(background);
    title.draw();
    const bool hideName = isNewNameHidden();
    for (const std::unique_ptr<Text>& row : rows) {
        if (hideName && row.get() == blinkText) {
            continue;
        }
        row->draw();
    }
    if (saveFailed) {
        saveFailedText.draw();
    }
    if (keyboard) {
        keyboard->draw();
    }
}

void SceneHighscore::loadTable(const std::string& path) {
    table.clear();
    added.clear();
    // A file that holds no table line is shown as the empty table it is
    // (and is never saved over); only no file at all brings the defaults.
    const HighscoreFile::State state = HighscoreFile(path).read(table);
    if (state != HighscoreFile::STATE_READ && state != HighscoreFile::STATE_NOT_A_TABLE) {
        table.addDefaults();
    }
}

HighscoreEntry* SceneHighscore::addEntry(const HighscoreEntry& entry) {
    HighscoreEntry* stored = table.add(entry);
    added.push_back(stored);
    return stored;
}

SaveResult SceneHighscore::saveTable(const std::string& path) {
    // The names as they are now: the new entry's is filled in after it was
    // added.
    std::vector<HighscoreEntry> entries;
    for (const HighscoreEntry* entry : added) {
        entries.push_back(*entry);
    }
    return HighscoreFile(path).insert(entries);
}

std::string SceneHighscore::formatScore(int score) {
    return HighscoreTable::formatScore(score);
}

const HighscoreTable& SceneHighscore::getTable() const {
    return table;
}

const Keyboard* SceneHighscore::getKeyboard() const {
    return keyboard.get();
}

const HighscoreEntry* SceneHighscore::getNewEntry() const {
    return newEntry;
}

const Text* SceneHighscore::getBlinkText() const {
    return blinkText;
}

std::vector<const Text*> SceneHighscore::getRows() const {
    std::vector<const Text*> out;
    for (const std::unique_ptr<Text>& row : rows) {
        out.push_back(row.get());
    }
    return out;
}

const Text& SceneHighscore::getTitle() const {
    return title;
}

int SceneHighscore::getBlinkCounter() const {
    return blinkCounter;
}

bool SceneHighscore::isNewNameHidden() const {
    return blinkText != nullptr && (blinkCounter / BLINK_PHASE) % 2 == 1;
}

bool SceneHighscore::isTableSaved() const {
    return tableSaved;
}

const Text* SceneHighscore::getSaveFailedText() const {
    return saveFailed ? &saveFailedText : nullptr;
}

namespace {

SceneHighscore* const scene = new SceneHighscore();

} // namespace
