// SPDX-License-Identifier: MIT
#include "MessageQueue.h"

namespace tamo {

// Hands messages from poster to reader through one list per channel in a shared instance; a reader
// calls hasMessages, then front, then pop.
MessageQueue* MessageQueue::getInstance() {
    static MessageQueue* instance = new MessageQueue();
    return instance;
}

MessageQueue::MessageQueue() {
    // Indexing a map inserts an empty list for a missing key.
    channels[CHANNEL_APPLICATION];
    channels[CHANNEL_GAME];
    channels[CHANNEL_HIGHSCORE];
}

MessageQueue::~MessageQueue() {}

void MessageQueue::post(int channel, const Message& message) {
    channels[channel].push_back(message);
}

bool MessageQueue::hasMessages(int channel) {
    return !channels[channel].empty();
}

Message& MessageQueue::front(int channel) {
    // The reference dies with the pop that removes its message.
    return channels[channel].front();
}

void MessageQueue::pop(int channel) {
    std::list<Message>& messages = channels[channel];
    if (!messages.empty()) {
        messages.pop_front();
    }
}

} // namespace tamo
