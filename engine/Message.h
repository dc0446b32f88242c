// SPDX-License-Identifier: MIT
#ifndef TAMO_MESSAGE_H
#define TAMO_MESSAGE_H

#include <memory>
#include <string>

namespace tamo {

// Channels of the MessageQueue.
enum {
    CHANNEL_APPLICATION = 0, // scene changes and quit, read by the Application every tick
    CHANNEL_GAME = 1,        // level and starting score, read by the game scene on enter
    CHANNEL_HIGHSCORE = 2,   // final score, read by the highscore scene on enter
};

// Kinds of Message.
enum {
    MESSAGE_CHANGE_SCENE = 0, // payload: scene name
    MESSAGE_FINAL_SCORE = 1,  // payload: int
    MESSAGE_QUIT = 2,         // no payload
    MESSAGE_LEVEL = 3,        // payload: int
    MESSAGE_SCORE = 4,        // payload: int
};

// A kind and its payload. A change-scene message owns a copy of the scene
// name; copying a message copies the name too, so no two messages share one.
class Message {
public:
    static Message changeScene(const std::string& name);
    static Message quit();
    static Message finalScore(int score);
    static Message level(int level);
    static Message score(int score);

    Message(const Message& other);
    Message& operator=(const Message& other);
    virtual ~Message();

    int getKind() const { return kind; }
    // The int payload; 0 for the kinds that carry none.
    int getValue() const { return value; }
    // The scene name of a change-scene message; empty for the other kinds.
    std::string getName() const;

private:
    Message(int kind, int value, const std::string* name);

    int kind;
    int value;
    std::unique_ptr<std::string> name; // only for MESSAGE_CHANGE_SCENE
};

} // namespace tamo

#endif
