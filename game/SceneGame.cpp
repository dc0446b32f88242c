// SPDX-License-Identifier: MIT
#include "game/SceneGame.h"

#include "Application.h"
#include "Image.h"
#include "Input.h"
#include "Message.h"
#include "MessageQueue.h"
#include "Random.h"
#include "RenderWindow.h"
#include "ResourceManager.h"
#include "ResourceTable.h"
#include "game/BoardGeometry.h"
#include "game/CursorTurn.h"
#include "game/HudLayout.h"
#include "game/LevelReader.h"
#include "game/PictureLookup.h"
#include "game/SwitchTurn.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Plays one level of the board: enter() takes level and score from the message queue and loads the
// grid, startLevel() builds the lists and the screen furniture, then update() steps play and
// draw() shows it until leave(). The vectors and lists tiles, extras and crates own the board
// objects; objects, switches, selectedSwitch and the link fields merely point at them, so a
// pointer must go before its owner frees the object. A crate and the cell it heads for point at
// each other through link, which marks the cell as taken. Once play.ending is set, the board
// stands still while effects and countdown run on.
float depthBias(int kind) {
    switch (kind) {
    case KIND_CRATE:
        return static_cast<float>(BoardGeometry::CRATE_DEPTH_BIAS);
    case KIND_GATE:
        return static_cast<float>(BoardGeometry::GATE_DEPTH_BIAS);
    case KIND_TRUCK:
        return static_cast<float>(BoardGeometry::TRUCK_DEPTH_BIAS);
    default:
        return 0.0f;
    }
}

// A null picture has width 0. That is the normal case without a window, where pictureNamed returns
// null, and the layout code relies on it.
float imageWidth(const tamo::Image* image) {
    return image ? static_cast<float>(image->getWidth()) : 0.0f;
}

float imageHeight(const tamo::Image* image) {
    return image ? static_cast<float>(image->getHeight()) : 0.0f;
}

tamo::Application* app() {
    return tamo::Application::getInstance();
}

// The fraction is cut off, so a short time can become 0 ticks. At 60 updates a second, 0.06 s
// gives 3 ticks and not 3.6.
int ticksOf(float seconds) {
    return static_cast<int>(app()->getUpdateRate() * seconds);
}

void post(int channel, const tamo::Message& message) {
    tamo::MessageQueue::getInstance()->post(channel, message);
}

} // namespace

SceneGame::SceneGame() : tamo::Scene("game"), scoreText(" ", 0.0f, 0.0f, TEXT_SMALL) {}

SceneGame::~SceneGame() {}

// ---------------------------------------------------------------------------
// Entering and leaving

void SceneGame::enter() {
    // The score restarts at 0 unless a score message below carries it over from the level before.
    score = 0;
    std::string path;
    tamo::MessageQueue* queue = tamo::MessageQueue::getInstance();
    while (queue->hasMessages(tamo::CHANNEL_GAME)) {
        const tamo::Message& message = queue->front(tamo::CHANNEL_GAME);
        if (message.getKind() == tamo::MESSAGE_LEVEL) {
            // Only one level message is ever posted per entry; should more
            // wait, the last one decides rather than a glued-together path.
            level = message.getValue();
            path = "levels/" + std::to_string(level) + ".lvl";
        } else if (message.getKind() == tamo::MESSAGE_SCORE) {
            score = message.getValue();
        }
        // message refers to the queue's front entry, so it is read completely before this pop.
        // Messages of other kinds are dropped here too.
        queue->pop(tamo::CHANNEL_GAME);
    }

    LevelDescription description = readLevel(path);
    // The pointer lists are emptied before the new grid is moved in, so none of them points into
    // the grid that the assignment to tiles frees.
    endLevelObjects();
    width = description.width;
    height = description.height;
    // playTick applies the same cap after each increment, so crateSpeed stays at or below
    // MAX_CRATE_SPEED all through the level.
    crateSpeed = std::min(description.crateSpeed, MAX_CRATE_SPEED);
    crateSpeedIncrement = description.crateSpeedIncrement;
    truckCount = description.truckCount;
    tiles = std::move(description.tiles);
    colours = std::move(description.colours);
    tick = 0;
    longestJourney = 0;

    // An empty grid ends the game with the score reached so far. The scene change is only posted,
    // so startLevel still runs and sets up the buttons, sounds and click animation.
    if (tiles.empty()) {
        post(tamo::CHANNEL_APPLICATION, tamo::Message::changeScene("highscore"));
        post(tamo::CHANNEL_HIGHSCORE, tamo::Message::finalScore(score));
    }
    startLevel();
}

void SceneGame::startLevel() {
    for (auto& tile : tiles) {
        if (!tile) {
            continue;
        }
        objects.push_back(tile.get());
        if (tile->kind == KIND_GATE) {
            // A gate brings two companions on its own cell, a background and a belt. They are
            // owned by extras and not by tiles, so tileAt still finds the gate there and crates
            // are delivered to it.
            auto back = std::make_unique<BoardObject>();
            back->kind = KIND_GATE_BG;
            back->position = tile->position;
            back->direction = tile->direction;
            back->colour = tile->colour;
            assignImage(*back);
            objects.push_back(back.get());
            extras.push_back(std::move(back));

            auto belt = std::make_unique<BoardObject>();
            belt->kind = KIND_CONVEYOR;
            belt->position = tile->position;
            belt->direction = tile->direction;
            // A belt that cannot be switched stays out of switches and gets its picture from its
            // neighbours in conveyorImageName.
            belt->switchable = false;
            belt->state = true;
            assignImage(*belt);
            objects.push_back(belt.get());
            extras.push_back(std::move(belt));
        } else if (tile->kind == KIND_CONVEYOR && tile->switchable) {
            switches.push_back(tile.get());
        }
    }

    const float windowHeight = static_cast<float>(app()->getHeight());

    // The buttons are placed by their middles, the points a touch is
    // measured from; the pause button's height counts as its width.
    const int screenWidth = app()->getWidth();
    const float top = static_cast<float>(HudLayout::BUTTON_TOP);
    // The picture has to be set before it is measured: the origin, the position and the quit
    // button's place all follow from its width.
    setPauseButton("button pause");
    const float w = imageWidth(pauseButton.getImage());
    pauseButton.setOrigin(w / 2.0f, imageHeight(pauseButton.getImage()) / 2.0f);
    const int pauseWidth = static_cast<int>(w);
    pauseButton.setPosition(static_cast<float>(HudLayout::pauseLeft(screenWidth, pauseWidth)) +
                                w / 2.0f,
                            top + w / 2.0f);

    setQuitButton("button quit");
    const float q = imageWidth(quitButton.getImage());
    const float r = imageHeight(quitButton.getImage());
    quitButton.setOrigin(q / 2.0f, r / 2.0f);
    quitButton.setPosition(
        static_cast<float>(HudLayout::quitLeft(screenWidth, pauseWidth, static_cast<int>(q))) +
            q / 2.0f,
        top + r / 2.0f);

    overlay.reset();
    overlayName.clear();
    background.setImage(pictureNamed("level"));
    background.setPosition(0.0f, 0.0f);
    background.setOrigin(0.0f, 0.0f);

    clickAnimation = std::make_unique<tamo::Animation>();
    clickAnimation->setLoop(false);
    clickAnimation->setSpeed(0.5f);
    for (int i = 1; i <= 10; ++i) {
        clickAnimation->addFrame(pictureNamed("click " + std::to_string(i)));
    }
    tamo::Image* first = pictureNamed("click 1");
    // Halving as an int puts the origin on a whole pixel: a picture 33 wide gets 16, not 16.5.
    clickAnimation->setOrigin(static_cast<float>(static_cast<int>(imageWidth(first)) / 2),
                              static_cast<float>(static_cast<int>(imageHeight(first)) / 2));

    for (int i = 0; i < HudLayout::LIVES; ++i) {
        Effect shadow;
        shadow.sprite.setImage(pictureNamed("life shadow"));
        const tamo::Image* image = shadow.sprite.getImage();
        shadow.sprite.setOrigin(static_cast<float>(static_cast<int>(imageWidth(image)) / 2),
                                imageHeight(image));
        shadow.isStar = false;
        // The shadow stands on the bottom edge, its origin being the foot of the picture.
        // deliverCrate uses the same lifeX places for its markers, which are added later and so
        // are drawn on top.
        shadow.position = tamo::Vector2f(static_cast<float>(HudLayout::lifeX(app()->getWidth(), i)),
                                         windowHeight);
        // With the target equal to the position, updateEffects finds no distance to pull the
        // shadow over.
        shadow.target = shadow.position;
        effects.push_back(shadow);
    }

    sounds.clear();
    soundPlays.clear();
    const bool windowOpen = app()->getWindow().isOpen();
    for (const tamo::ResourceEntry& sound : tamo::soundTable()) {
        tamo::SoundBuffer* buffer =
            windowOpen ? &tamo::ResourceManager::getInstance()->getSoundBuffer(sound.name)
                       : nullptr;
        // Without a window each sound gets a null buffer but keeps its entry, and playSound goes
        // on counting.
        sounds[sound.name] = tamo::Sound(buffer);
    }

    // A fresh Play drops the lives lost, the pause, the ending and the key latches of the level
    // before.
    play = Play();
    // The counter starts at the repeat limit itself, and stepCursor wants it above that limit, so
    // pushes are read from the next update on.
    cursorCounter = ticksOf(0.2f);
    cursorDirection = tamo::Vector2f(0.0f, 0.0f);
    selectedSwitch = nullptr;

    scoreText.setSize(TEXT_MEDIUM);
    scoreText.setPosition(static_cast<float>(HudLayout::SCORE_LEFT),
                          windowHeight - static_cast<float>(HudLayout::SCORE_ABOVE_BOTTOM));

    if (windowOpen) {
        tamo::ResourceManager::getInstance()->getMusic("game").play();
    }
}

void SceneGame::leave() {
    endLevelObjects();
    overlay.reset();
    overlayName.clear();
    effects.clear();
    if (app()->getWindow().isOpen()) {
        tamo::ResourceManager::getInstance()->getMusic("game").stop();
    }
}

// The lists of plain pointers go first and the owners extras, crates and tiles after them, so no
// list holds a freed object in between. Effects are not touched; leave() clears those itself.
void SceneGame::endLevelObjects() {
    objects.clear();
    switches.clear();
    selectedSwitch = nullptr;
    extras.clear();
    crates.clear();
    tiles.clear();
    colours.clear();
}

// ---------------------------------------------------------------------------
// Update and draw

void SceneGame::update() {
    if (play.livesLost >= HudLayout::LIVES && !play.ending) {
        endLevel(false);
    }

    tamo::RenderWindow& window = app()->getWindow();
    const tamo::Vector2f pointer(window.getPointerX(), window.getPointerY());
    const bool pressed = window.isPointerDown();

    readPauseKey();
    readActionKeys();
    readPauseMenu();
    // A touch counts only in the update where the pointer goes down. pointerWasPressed must
    // therefore be stored after this test, near the end of the update, or no press would ever look
    // new.
    if (pressed && !play.pointerWasPressed) {
        readTouch(pointer);
    }

    if (!play.paused && !play.ending) {
        playTick();
    }

    // The countdown also runs while paused, which quitting needs: quit() is called from the pause
    // and leaves play.paused set.
    if (play.countdown > 0) {
        play.countdown -= 1;
    }
    cursorCounter += 1;

    updateEffects();

    if (play.ending) {
        stepEnding();
    }

    if (overlay) {
        tamo::Vector2f& position = overlay->getPosition();
        const float windowHeight = static_cast<float>(app()->getHeight());
        // Each update covers an eighth of the way left, so the overlay slows as it nears the
        // middle. With the middle at 300 and the overlay at 0 it moves 37.5, then about 32.8.
        position.y += (windowHeight / 2.0f - position.y) * 0.125f;
    }

    play.pointerWasPressed = pressed;

    // With no trucks left to come, the level still waits until every crate has been delivered or
    // has run off the board.
    if (truckCount <= 0 && !hasCrates() && !play.ending) {
        endLevel(true);
    }
}

// Starts the ending but shows nothing itself: showResult makes the next stepEnding stop the music,
// play the result sound and show the text once. The scene change follows when the three seconds
// are over.
void SceneGame::endLevel(bool won) {
    play.won = won;
    play.quitting = false;
    play.ending = true;
    play.countdown = ticksOf(3.0f);
    play.showResult = true;
}

// The latch turns a held key into one toggle; it is released only when the key is up. It is set
// during the ending too, where the key has no effect.
void SceneGame::readPauseKey() {
    if (app()->getWindow().isButtonDown(tamo::INPUT_BUTTON6)) {
        if (!play.pauseLatch && !play.ending) {
            setPaused(!play.paused);
        }
        play.pauseLatch = true;
    } else {
        play.pauseLatch = false;
    }
}

// Button 1 quits, but only from the pause. Button 2 flips the selected switch during play and, in
// the pause, presses the quit button if that is highlighted. Both share one latch, so going from
// one button to the other without letting go does nothing.
void SceneGame::readActionKeys() {
    tamo::RenderWindow& window = app()->getWindow();
    if (window.isButtonDown(tamo::INPUT_BUTTON1)) {
        if (play.paused && !play.buttonLatch && !play.ending) {
            quit();
        }
        play.buttonLatch = true;
    } else if (window.isButtonDown(tamo::INPUT_BUTTON2)) {
        if (!play.paused) {
            if (!play.buttonLatch && !play.ending && selectedSwitch != nullptr) {
                selectedSwitch->state = !selectedSwitch->state;
                playSound("switch");
            }
        } else if (!play.buttonLatch && quitButtonName == "button quit active") {
            quit();
        }
        play.buttonLatch = true;
    } else {
        play.buttonLatch = false;
    }
}

// Left highlights the quit button and right the pause button. The highlight is kept as the
// button's name, which readActionKeys compares; that runs earlier in update(), so a new highlight
// counts from the next update.
void SceneGame::readPauseMenu() {
    if (!play.paused || play.ending) {
        return;
    }
    tamo::RenderWindow& window = app()->getWindow();
    if (window.isButtonDown(tamo::INPUT_LEFT)) {
        setQuitButton("button quit active");
        setPauseButton("button pause");
    } else if (window.isButtonDown(tamo::INPUT_RIGHT)) {
        setQuitButton("button quit");
        setPauseButton("button pause active");
    }
}

// A touch drops the switch selected by the cursor. The pause state is read again after a possible
// toggle, so the rest of the method follows the new state. Without pictures both radii are 0, and
// since no squared distance is below 0 the buttons cannot be hit.
void SceneGame::readTouch(const tamo::Vector2f& pointer) {
    selectedSwitch = nullptr;
    const float pauseRadius = imageWidth(pauseButton.getImage()) / 2.0f;
    if (!play.ending &&
        (pointer - pauseButton.getPosition()).lengthSquared() < pauseRadius * pauseRadius) {
        setPaused(!play.paused);
    }
    if (play.paused && !play.ending) {
        const float quitRadius = imageWidth(quitButton.getImage()) / 2.0f;
        if ((pointer - quitButton.getPosition()).lengthSquared() < quitRadius * quitRadius) {
            quit();
        }
    } else {
        BoardObject* s = findSwitchNear(pointer);
        if (s != nullptr) {
            s->state = !s->state;
            clickAnimation->setPosition(toScreen(s->position));
            clickAnimation->play();
            playSound("switch");
        }
    }
}

void SceneGame::playTick() {
    crateSpeed = std::min(crateSpeed + crateSpeedIncrement, MAX_CRATE_SPEED);
    tick += 1;
    longestJourney = 0;
    stepCursor();
    // The pass moves the objects and sorts them at once, an insertion sort in which everything
    // before node is already in order. spawnCrate appends to the end of the list, so a new crate
    // is reached, and moves, in the tick that made it.
    for (auto node = objects.begin(); node != objects.end();) {
        BoardObject* object = *node;
        if (object->kind == KIND_CRATE) {
            if (moveCrate(*object)) {
                // The pointer leaves the draw list before removeCrate frees the crate, and erase
                // supplies the node to go on with.
                node = objects.erase(node);
                removeCrate(object);
                continue;
            }
        } else if (object->kind == KIND_TRUCK) {
            updateTruck(*object);
        }
        // sortStep exchanges the pointers and not the nodes, so node keeps its place. After a swap
        // it holds an object already handled, and the increment goes on to one not yet visited.
        sortStep(node);
        ++node;
    }
}

void SceneGame::stepEnding() {
    // This branch runs once for a level won or lost, since it clears showResult. Quitting skips it
    // and goes straight to waiting for the countdown.
    if (play.showResult && !play.quitting) {
        if (app()->getWindow().isOpen()) {
            tamo::ResourceManager::getInstance()->getMusic("game").stop();
        }
        if (!play.resultSoundPlayed) {
            playSound(play.won ? "win" : "fail");
            play.resultSoundPlayed = true;
        }
        showOverlay(play.won ? "text win" : "text fail");
        play.showResult = false;
    } else if (play.countdown <= 0) {
        if (play.quitting || !play.won) {
            post(tamo::CHANNEL_APPLICATION, tamo::Message::changeScene("highscore"));
            post(tamo::CHANNEL_HIGHSCORE, tamo::Message::finalScore(score));
        } else {
            post(tamo::CHANNEL_APPLICATION, tamo::Message::changeScene("game"));
            // enter() takes both messages from the game channel: level + 1 picks the next file,
            // and the score message keeps the points that would otherwise restart at 0.
            post(tamo::CHANNEL_GAME, tamo::Message::level(level + 1));
            post(tamo::CHANNEL_GAME, tamo::Message::score(score));
        }
    }
}

void SceneGame::draw() {
    tamo::RenderWindow& window = app()->getWindow();
    window.draw(background);
    drawBoard();
    for (Effect& effect : effects) {
        effect.sprite.setPosition(effect.position);
        window.draw(effect.sprite);
    }
    if (!play.paused) {
        // The first level's pause button blinks with the switches; this is
        // only what is shown, the button's own picture stays as it is.
        tamo::Sprite shown = pauseButton;
        // Shown active for 20 ticks and plain for 20 during the first five seconds: ticks 0 to 19
        // active, 20 to 39 plain. The switches of level 1 use the same rhythm in
        // conveyorImageName.
        const bool blink = level == 1 && tick < ticksOf(5.0f) && (tick / 20) % 2 == 0;
        shown.setImage(pictureNamed(blink ? "button pause active" : "button pause"));
        window.draw(shown);
    } else {
        window.draw(pauseButton);
        window.draw(quitButton);
    }
    if (overlay) {
        window.draw(*overlay);
    }
    if (clickAnimation && clickAnimation->isPlaying()) {
        window.draw(*clickAnimation);
    }
    scoreText.setString("SCORE   " + std::to_string(score));
    scoreText.draw();
}

// Leaving the pause puts both buttons back to plain, so a highlighted quit button is not carried
// into the next pause, where button 2 would press it at once.
void SceneGame::setPaused(bool p) {
    playSound("click");
    play.paused = p;
    if (p) {
        setPauseButton("button pause active");
        showOverlay("text paused");
    } else {
        setPauseButton("button pause");
        setQuitButton("button quit");
        overlay.reset();
        overlayName.clear();
    }
}

// Sets the ending up without endLevel: showResult stays false, so neither result sound nor text
// appears, and stepEnding goes to the high scores after 50 updates. Callers make sure that the
// game is paused and not already ending.
void SceneGame::quit() {
    playSound("click");
    play.countdown = 50;
    setQuitButton("button quit active");
    play.ending = true;
    play.won = false;
    play.showResult = false;
    play.quitting = true;
}

// Starts the overlay just above the window: its middle is at -h / 2, so its lower edge touches the
// top. update() then lets it glide down.
void SceneGame::showOverlay(const std::string& name) {
    overlay = std::make_unique<tamo::Sprite>(pictureNamed(name));
    overlayName = name;
    const float w = imageWidth(overlay->getImage());
    const float h = imageHeight(overlay->getImage());
    overlay->setOrigin(w / 2.0f, h / 2.0f);
    overlay->setPosition(static_cast<float>(app()->getWidth()) / 2.0f, -h / 2.0f);
}

void SceneGame::setPauseButton(const std::string& name) {
    pauseButtonName = name;
    pauseButton.setImage(pictureNamed(name));
}

// The name is kept beside the picture because the picture is null without a window, while
// readActionKeys must still know whether the button is highlighted.
void SceneGame::setQuitButton(const std::string& name) {
    quitButtonName = name;
    quitButton.setImage(pictureNamed(name));
}

// The play is counted before the sound is looked up, so the count also rises for a name that has
// no entry or no buffer.
void SceneGame::playSound(const std::string& name) {
    soundPlays[name] += 1;
    auto found = sounds.find(name);
    if (found != sounds.end()) {
        found->second.play();
    }
}

// A name never played gives 0; looking it up with find adds no entry to the map.
int SceneGame::getSoundPlays(const std::string& name) const {
    auto found = soundPlays.find(name);
    return found != soundPlays.end() ? found->second : 0;
}

// ---------------------------------------------------------------------------
// Board

tamo::Vector2f SceneGame::toScreen(const tamo::Vector2f& grid) const {
    return tamo::Vector2f(BoardGeometry::screenX(grid.x, grid.y),
                          BoardGeometry::screenY(grid.x, grid.y));
}

// Returns tiles.size() for a cell outside the grid, the value tileAt takes as "no tile". The min
// does the same for a grid shorter than width × height. With a width of 18, column 3 of row 2 is 2
// × 18 + 3 = 39.
size_t SceneGame::tileIndex(int column, int row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) {
        return tiles.size();
    }
    return std::min(static_cast<size_t>(row) * width + column, tiles.size());
}

// Null stands both for a cell outside the grid and for an empty one; callers do not tell them
// apart.
const BoardObject* SceneGame::tileAt(int column, int row) const {
    const size_t index = tileIndex(column, row);
    return index < tiles.size() ? tiles[index].get() : nullptr;
}

BoardObject* SceneGame::tileAt(int column, int row) {
    const size_t index = tileIndex(column, row);
    return index < tiles.size() ? tiles[index].get() : nullptr;
}

// Gives the number under which a crate remembers a visited switch, counted row by row as in
// tileIndex but without its bounds check.
int SceneGame::cellIndex(const BoardObject& object) const {
    return static_cast<int>(object.position.y) * width + static_cast<int>(object.position.x);
}

const BoardObject* SceneGame::findSwitchNear(const tamo::Vector2f& point) const {
    return switchNear(point);
}

BoardObject* SceneGame::findSwitchNear(const tamo::Vector2f& point) {
    return switchNear(point);
}

// Falls back to the starting switch when nothing lies that way, so the cursor stays where it is.
// Null comes back only when there was no start and the level has no switches.
const BoardObject* SceneGame::findSwitchInDirection(const BoardObject* from,
                                                    const tamo::Vector2f& direction) const {
    const BoardObject* found = switchInDirection(from, direction);
    return found != nullptr || from == nullptr ? found : from;
}

BoardObject* SceneGame::findSwitchInDirection(BoardObject* from, const tamo::Vector2f& direction) {
    BoardObject* found = switchInDirection(from, direction);
    return found != nullptr || from == nullptr ? found : from;
}

// Finds the switch closest to the point on the screen. The limit 900 is a squared distance, so a
// switch must be less than 30 pixels away; at equal distance the first in the list wins.
BoardObject* SceneGame::switchNear(const tamo::Vector2f& point) const {
    float best = 900.0f;
    BoardObject* result = nullptr;
    for (BoardObject* s : switches) {
        const float d = (toScreen(s->position) - point).lengthSquared();
        if (d < best) {
            best = d;
            result = s;
        }
    }
    return result;
}

// Without a start it takes the first switch of the level. Otherwise it looks, in grid coordinates,
// for the switch with the lowest score inside a cone around the direction. The start is skipped:
// its distance is 0 and gives no direction to normalize.
BoardObject* SceneGame::switchInDirection(const BoardObject* from,
                                          const tamo::Vector2f& direction) const {
    if (from == nullptr) {
        return switches.empty() ? nullptr : switches.front();
    }
    float best = 99999.0f;
    BoardObject* result = nullptr;
    for (BoardObject* s : switches) {
        if (s == from) {
            continue;
        }
        tamo::Vector2f v = s->position - from->position;
        const float len = v.length();
        v.normalize();
        const float c = v.dot(direction);
        // For a direction of length 1, c is the cosine of the angle between the two, so 0.7 admits
        // about 45 degrees to either side.
        if (c > 0.7f) {
            // Being off the line costs up to 3 cells of distance. A switch 4 cells straight ahead
            // scores 4 and beats one 2 cells away with c = 0.75, which scores 2 + 2.5 = 4.5.
            const float score = len + (1.0f - c) * 10.0f;
            if (score < best) {
                best = score;
                result = s;
            }
        }
    }
    return result;
}

void SceneGame::stepCursor() {
    // A push once the last step has settled (the counter past repeatAfter)
    // starts a step, taken when the counter reaches stepAt; pushes are read
    // until then, so that two directions pressed a moment apart make one
    // diagonal. A stick held on repeats every repeatAfter updates.
    const int stepAt = ticksOf(0.06f);
    const int repeatAfter = ticksOf(0.2f);
    tamo::RenderWindow& window = app()->getWindow();
    // At 60 updates a second stepAt is 3 and repeatAfter is 12: pushes are read while the counter
    // is 0 to 2, ignored from 3 to 12, and read again from 13 on.
    if (cursorCounter < stepAt || cursorCounter > repeatAfter) {
        if (window.isButtonDown(tamo::INPUT_RIGHT)) {
            cursorDirection.x = 1.0f;
        }
        if (window.isButtonDown(tamo::INPUT_LEFT)) {
            cursorDirection.x = -1.0f;
        }
        if (window.isButtonDown(tamo::INPUT_DOWN)) {
            cursorDirection.y = 1.0f;
        }
        if (window.isButtonDown(tamo::INPUT_UP)) {
            cursorDirection.y = -1.0f;
        }
    }
    const bool pushed = cursorDirection.x != 0.0f || cursorDirection.y != 0.0f;
    if (cursorCounter > repeatAfter && pushed) {
        cursorCounter = 0;
    }
    // update() raises the counter after this call, so it meets stepAt once in each round. Clearing
    // the direction makes the next step depend on a new or still held push.
    if (cursorCounter == stepAt) {
        selectedSwitch = findSwitchInDirection(selectedSwitch, cursorTurn(cursorDirection));
        cursorDirection = tamo::Vector2f(0.0f, 0.0f);
    }
}

std::string SceneGame::conveyorImageName(const BoardObject& conveyor) const {
    // Brings any direction into 0 to 3, a negative one too: -1 gives 3.
    const int n = ((conveyor.direction % 4) + 4) % 4;
    if (conveyor.switchable) {
        const int t = conveyor.state ? n : (n + 1) % 4;
        std::string name = "conveyor " + std::to_string(t) + " turn";
        bool high;
        // The selected switch blinks every 10 ticks. In level 1 the others blink for the first
        // five seconds to show themselves; in later levels they stay highlighted.
        if (&conveyor == selectedSwitch) {
            high = (tick / 10) % 2 == 0;
        } else if (level == 1) {
            high = tick > ticksOf(5.0f) || (tick / 20) % 2 == 0;
        } else {
            high = true;
        }
        if (high) {
            name += " high";
        }
        return name;
    }
    const int column = static_cast<int>(conveyor.position.x);
    const int row = static_cast<int>(conveyor.position.y);
    bool side[4];
    for (int k = 0; k < 4; ++k) {
        // side[k] tells whether any tile lies in direction k. Cells beyond the edge count as empty
        // because tileAt gives null there.
        side[k] = tileAt(column + directionStepX(k), row + directionStepY(k)) != nullptr;
    }
    // The sides are taken relative to the belt's own direction. For n = 0, left is side 1, back is
    // side 2 and right is side 3.
    const bool left = side[(n + 1) % 4];
    const bool back = side[(n + 2) % 4];
    const bool right = side[(n + 3) % 4];
    // A belt with a neighbour on one side only, and none behind, is drawn as a corner. For n = 0
    // with a left neighbour that is "conveyor 3 turn".
    if (left && !back && !right) {
        return "conveyor " + std::to_string((n + 3) % 4) + " turn";
    }
    if (right && !back && !left) {
        return "conveyor " + std::to_string((n + 2) % 4) + " turn";
    }
    if (n == 0 || n == 2) {
        // A belt with neighbours on both sides gets one connection picture, the first side tested.
        if (side[1]) {
            return "conveyor 02 con 1";
        }
        if (side[3]) {
            return "conveyor 02 con 3";
        }
    } else {
        if (side[2]) {
            return "conveyor 13 con 2";
        }
        if (side[0]) {
            return "conveyor 13 con 0";
        }
    }
    // With no name to give, chooseConveyorImage leaves the sprite's present picture alone.
    return std::string();
}

void SceneGame::chooseConveyorImage(BoardObject& conveyor) {
    const std::string name = conveyorImageName(conveyor);
    if (!name.empty()) {
        conveyor.sprite.setImage(pictureNamed(name));
    }
}

float SceneGame::depthKey(const BoardObject& object) {
    return BoardGeometry::depthKey(object.position.x, object.position.y, depthBias(object.kind));
}

// Moves one object towards the front while its depth is smaller than its predecessor's. It expects
// the list before node to be sorted. Equal depths stop it, so such objects keep their order and do
// not flicker.
void SceneGame::sortStep(std::list<BoardObject*>::iterator node) {
    while (node != objects.begin()) {
        auto previous = std::prev(node);
        if (!(depthKey(**node) < depthKey(**previous))) {
            return;
        }
        std::swap(*node, *previous);
        node = previous;
    }
}

void SceneGame::drawBoard() {
    tamo::RenderWindow& window = app()->getWindow();
    // The list runs from back to front, as sortStep left it, so later objects cover earlier ones.
    for (BoardObject* object : objects) {
        const tamo::Vector2f p = toScreen(object->position);
        if (object->kind == KIND_CRATE) {
            object->sprite.setPosition(p.x, p.y - BoardGeometry::CRATE_LIFT);
        } else if (object->kind == KIND_TRUCK && object->direction == 1) {
            // Only the drawing is shifted; the truck's position stays as it is for docking and
            // sorting.
            object->sprite.setPosition(toScreen(tamo::Vector2f(
                object->position.x, object->position.y + BoardGeometry::TRUCK_1_DRAWN_ROWS_DOWN)));
        } else {
            if (object->kind == KIND_CONVEYOR) {
                // Chosen anew for every frame, since a switch's state, the selection and the
                // blinking can change between two frames.
                chooseConveyorImage(*object);
            }
            object->sprite.setPosition(p);
        }
        window.draw(object->sprite);
    }
}

// ---------------------------------------------------------------------------
// Crates

void SceneGame::spawnCrate(BoardObject& truck, BoardObject& exit) {
    if (colours.empty()) {
        return;
    }
    // The empty list has been turned away above, because a remainder by 0 is undefined. A colour
    // that appears more often in the list is drawn more often.
    const int colour = colours[static_cast<size_t>(tamo::rand()) % colours.size()];
    auto crate = std::make_unique<BoardObject>();
    crate->kind = KIND_CRATE;
    crate->position = truck.home;
    crate->direction = truck.direction;
    crate->colour = colour;
    crate->value = 0;
    // The kind and colour must be set by now, as the picture's name is built from them.
    assignImage(*crate);
    objects.push_back(crate.get());
    // The crate starts at the dock and heads for the exit. The link back from the exit keeps other
    // crates off it until this one moves on.
    crate->link = &exit;
    exit.link = crate.get();
    crates.push_back(std::move(crate));
    playSound("crate");
}

// Spends the tick's distance cell by cell: with a speed of 1.5 and the next cell 1 away, the crate
// enters it and has 0.5 left for the one after. True means that the crate is finished, delivered
// or off the board, and that the caller must remove it. Before returning true after arriving, it
// clears the cell's link, so no cell points at a freed crate.
bool SceneGame::moveCrate(BoardObject& crate) {
    if (crate.link == nullptr) {
        return true;
    }
    float distanceLeft = crateSpeed;
    // A speed of 0 or less leaves the crate standing. The negated test also catches a value that
    // is not a number.
    if (!(distanceLeft > 0.0f)) {
        return false;
    }
    // Every cell entered costs a turn of this loop; the speed cap keeps
    // distanceLeft a small float that each cell's distance brings down
    // exactly, and the journey cap ends the tick even where the steps are
    // short (a truck's cell lies wherever the truck stands).
    int journey = 0;
    for (;;) {
        BoardObject* cell = crate.link; // the cell the crate is heading for
        tamo::Vector2f toGo = cell->position - crate.position;
        const float distanceSquared = toGo.lengthSquared();
        if (distanceSquared > distanceLeft * distanceLeft) {
            toGo.normalize();
            crate.position += toGo * distanceLeft;
            return false;
        }
        const float distance = std::sqrt(distanceSquared);
        crate.position = cell->position;

        int direction;
        if (cell->kind == KIND_GATE) {
            // Scored while both links are still in place; they are cut afterwards, which frees the
            // gate for the next crate.
            deliverCrate(crate, *cell);
            cell->link = nullptr;
            crate.link = nullptr;
            return true;
        } else if (cell->kind == KIND_CONVEYOR && cell->switchable) {
            direction = switchTurn(cell->direction, cell->state);
        } else {
            direction = cell->direction;
        }
        crate.direction = direction;

        const int column = static_cast<int>(crate.position.x) + directionStepX(direction);
        const int row = static_cast<int>(crate.position.y) + directionStepY(direction);
        BoardObject* next = tileAt(column, row);
        // The belt leads nowhere, so the crate is gone without points and without costing a life.
        if (next == nullptr) {
            cell->link = nullptr;
            return true;
        }
        // The next cell is taken, so the crate waits on this one and loses the rest of its
        // distance. Its link stays, so the next tick arrives here again at distance 0 and reads
        // the direction anew; turning the switch can thus send it another way.
        if (next->link != nullptr) {
            return false;
        }
        cell->link = nullptr;
        next->link = &crate;
        crate.link = next;
        if (next->kind == KIND_CONVEYOR && next->switchable) {
            const int index = cellIndex(*next);
            // insert reports true only for a cell not yet in the set, so each switch adds 25 once
            // per crate, however often it passes. Three different switches make 75.
            if (crate.visited.insert(index).second) {
                crate.value += 25;
            }
        }
        journey += 1;
        longestJourney = std::max(longestJourney, journey);
        distanceLeft -= distance;
        // Distance left over at the journey cap is dropped. The crate is already linked to its
        // next cell and goes on from there in the next tick.
        if (!(distanceLeft > 0.0f) || journey >= MAX_CRATE_JOURNEY) {
            return false;
        }
    }
}

// Frees the crate, so it must be out of objects already and no cell may still link to it.
void SceneGame::removeCrate(BoardObject* crate) {
    if (selectedSwitch == crate) {
        selectedSwitch = nullptr;
    }
    crates.remove_if([crate](const std::unique_ptr<BoardObject>& c) { return c.get() == crate; });
}

bool SceneGame::hasCrates() const {
    return std::any_of(objects.begin(), objects.end(),
                       [](const BoardObject* o) { return o->kind == KIND_CRATE; });
}

// ---------------------------------------------------------------------------
// Trucks, gates and scoring

void SceneGame::updateTruck(BoardObject& truck) {
    // A truck goes round four phases, told apart by docked, cratesLeft and delay: unloading,
    // driving off, waiting out the delay seven cells away, and backing in. Every branch but the
    // last returns, so one tick runs a single phase.
    if (truck.docked && truck.cratesLeft > 0) {
        truck.soundPlayed = false;
        if (truck.spawnCountdown > 0) {
            truck.spawnCountdown -= 1;
            return;
        }
        // The exact comparison works because docking sets the position to home itself.
        if (truck.position.x == truck.home.x && truck.position.y == truck.home.y) {
            const int column = static_cast<int>(truck.home.x) + directionStepX(truck.direction);
            const int row = static_cast<int>(truck.home.y) + directionStepY(truck.direction);
            BoardObject* exit = tileAt(column, row);
            if (exit != nullptr && exit->link == nullptr) {
                truck.cratesLeft -= 1;
                // Together with the decrement below this keeps the interval exact: 30 becomes 29
                // in this tick, 29 ticks bring it to 0, and the next crate comes 30 ticks after
                // this one. While the exit is taken the countdown is not above 0, so the truck
                // tries again every tick.
                truck.spawnCountdown = truck.crateInterval;
                spawnCrate(truck, *exit);
            }
        }
        truck.spawnCountdown -= 1;
        return;
    }
    if (truck.delay > 0) {
        if (truckCount <= 0) {
            return;
        }
        truck.delay -= 1;
        if (truck.delay > 0) {
            return;
        }
        // The wait is over: the truck is loaded again and the trip is taken off truckCount, the
        // number update() checks for the win. Clearing soundPlayed lets the "back" sound play once
        // on the way in.
        truck.cratesLeft = truck.cratesPerTruck;
        truck.soundPlayed = false;
        truckCount -= 1;
        truck.docked = false;
        return;
    }
    // Adding the speed brings a truck home and subtracting it takes the truck away. A truck that
    // moves along y waits at home.y + 7, so its speed must be negative to meet the tests here and
    // below.
    if (!truck.docked && truck.cratesLeft > 0 && truckCount > 0) {
        if (truck.direction == 0) {
            truck.position.x += truck.speed;
        } else {
            truck.position.y += truck.speed;
        }
        if (!truck.soundPlayed) {
            truck.soundPlayed = true;
            playSound("back");
        }
        // One test serves both axes, since the coordinate that does not move equals home. Setting
        // the position to home removes the overshoot of the last step.
        if (truck.position.x >= truck.home.x && truck.position.y <= truck.home.y) {
            truck.position = truck.home;
            truck.docked = true;
        }
        return;
    }
    if (truck.direction == 0 && truckCount > 0) {
        truck.position.x -= truck.speed;
        // Seven cells out the truck is put on the exact spot, so rounding does not add up over
        // many trips, and the delay starts the waiting phase.
        if (truck.position.x <= truck.home.x - 7.0f && truck.position.y == truck.home.y) {
            truck.delay = truck.delayReset;
            truck.position = tamo::Vector2f(truck.home.x - 7.0f, truck.home.y);
        }
    } else {
        truck.position.y -= truck.speed;
        if (truck.position.x == truck.home.x && truck.position.y >= truck.home.y + 7.0f) {
            truck.delay = truck.delayReset;
            truck.position = tamo::Vector2f(truck.home.x, truck.home.y + 7.0f);
        }
    }
    // The unloading phase cleared the flag, so the sound plays once per departure and not in every
    // tick.
    if (!truck.soundPlayed) {
        truck.soundPlayed = true;
        playSound("drive");
    }
}

// Scores a crate at a gate. The right colour adds crate.value and sends stars to the score; a
// wrong one costs a life and sends a marker to the life display. A value of 50, two switches,
// gives 50 / 8 + 4 = 10 stars. The links and the crate itself are left to moveCrate and its
// caller.
void SceneGame::deliverCrate(BoardObject& crate, BoardObject& gate) {
    if (crate.colour == gate.colour) {
        // Saturated: on an endless level the sum would pass the largest int
        // and turn negative, a result no table takes.
        score = crate.value > INT_MAX - score ? INT_MAX : score + crate.value;
        // Stars only decorate the score: beyond the cap they are left out,
        // so a board of many switches cannot drown the tick in effects.
        const int stars = crate.value / 8 + 4;
        tamo::Image* picture = pictureNamed("star");
        const tamo::Vector2f target(scoreText.getPosition().x + scoreText.getWidth(),
                                    scoreText.getPosition().y);
        for (int i = 0; i < stars && effects.size() < MAX_LIVE_EFFECTS; ++i) {
            Effect star;
            star.sprite.setImage(picture);
            star.sprite.setOrigin(static_cast<float>(static_cast<int>(imageWidth(picture)) / 2),
                                  static_cast<float>(static_cast<int>(imageHeight(picture)) / 2));
            star.isStar = true;
            star.target = target;
            star.position = toScreen(crate.position);
            // For a random number that is not negative this gives -2.5 to 2 in steps of 0.5, so
            // the stars scatter before they are pulled in.
            const float vx = (tamo::rand() % 10 - 5) * 0.5f;
            const float vy = (tamo::rand() % 10 - 5) * 0.5f;
            star.velocity = tamo::Vector2f(vx, vy);
            // Delays from 0 to 39 updates make the stars set off one after another.
            star.delay = tamo::rand() % 40;
            effects.push_back(star);
        }
        playSound("point");
    } else {
        // Raised first, so the marker's place is livesLost - 1: the first loss takes place 0, over
        // the shadow made for it in startLevel.
        play.livesLost += 1;
        Effect marker;
        tamo::Image* picture = pictureNamed("life");
        marker.sprite.setImage(picture);
        marker.sprite.setOrigin(BoardGeometry::originX(0, imageWidth(picture)),
                                BoardGeometry::originY(imageHeight(picture)));
        marker.isStar = false;
        marker.target = tamo::Vector2f(
            static_cast<float>(HudLayout::lifeX(app()->getWidth(), play.livesLost - 1)),
            static_cast<float>(app()->getHeight() - HudLayout::LIFE_MARKER_ABOVE_BOTTOM));
        // Lifted like the crate in drawBoard, so the marker appears where the crate was seen.
        marker.position =
            toScreen(crate.position) - tamo::Vector2f(0.0f, BoardGeometry::CRATE_LIFT);
        // With no velocity, the marker hangs over the gate for 100 updates before it sets off.
        marker.delay = 100;
        marker.velocity = tamo::Vector2f(0.0f, 0.0f);
        effects.push_back(marker);
        playSound("life");
    }
}

// Pulls each effect towards its target. Stars disappear within 10 pixels of it, while shadows and
// markers stay and come to rest there. It runs outside playTick, so effects move on during the
// pause and the ending.
void SceneGame::updateEffects() {
    for (auto it = effects.begin(); it != effects.end();) {
        Effect& effect = *it;
        const tamo::Vector2f d = effect.target - effect.position;
        if (effect.isStar && d.lengthSquared() < 100.0f) {
            it = effects.erase(it);
            continue;
        }
        if (effect.delay > 0) {
            effect.delay -= 1;
        } else {
            // The pull grows with the distance: at 200 pixels a star gains 0.4 per update and a
            // marker 2. The damping below keeps the speed from building up without end.
            effect.velocity += d / (effect.isStar ? 500.0f : 100.0f);
        }
        effect.velocity *= effect.isStar ? 0.95f : 0.85f;
        effect.position += effect.velocity;
        // Within half a pixel on both axes the effect is set onto its target, which ends the ever
        // smaller steps of the approach.
        if (std::fabs(effect.position.x - effect.target.x) < 0.5f &&
            std::fabs(effect.position.y - effect.target.y) < 0.5f) {
            effect.position = effect.target;
        }
        ++it;
    }
}

// Built during static initialisation and not deleted here. Its constructor passes on the name
// "game", the one stepEnding uses to ask for the next level.
static SceneGame* sceneGame = new SceneGame();
