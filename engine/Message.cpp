// SPDX-License-Identifier: MIT
#include "Message.h"

namespace tamo {

// Builds messages through static factories that pair a kind with its payload, all over one private
// constructor that clones the name when given one.
Message::Message(int kind, int value, const std::string* name)
    : kind(kind), value(value), name(name ? new std::string(*name) : nullptr) {}

Message Message::changeScene(const std::string& name) {
    return Message(MESSAGE_CHANGE_SCENE, 0, &name);
}

Message Message::quit() {
    return Message(MESSAGE_QUIT, 0, nullptr);
}

Message Message::finalScore(int score) {
    return Message(MESSAGE_FINAL_SCORE, score, nullptr);
}

Message Message::level(int level) {
    return Message(MESSAGE_LEVEL, level, nullptr);
}

Message Message::score(int score) {
    return Message(MESSAGE_SCORE, score, nullptr);
}

// Passes the raw name pointer on to be cloned, since a unique_ptr can't be copied; null stays
// null.
Message::Message(const Message& other) : Message(other.kind, other.value, other.name.get()) {}

Message& Message::operator=(const Message& other) {
    if (this != &other) {
        kind = other.kind;
        value = other.value;
        name.reset(other.name ? new std::string(*other.name) : nullptr);
    }
    return *this;
}

Message::~Message() {}

std::string Message::getName() const {
    // Returned by value, so the caller's string outlives the message, for example after a pop.
    return name ? *name : std::string();
}

} // namespace tamo
