// SPDX-License-Identifier: MIT
#ifndef TAMO_MESSAGEQUEUE_H
#define TAMO_MESSAGEQUEUE_H

#include "Message.h"

#include <list>
#include <map>

namespace tamo {

// Numbered first-in first-out channels of messages; a singleton created on
// first use and never destroyed. Channels 0, 1 and 2 exist from the start;
// any other number is created empty when first used. Nothing is ever
// dropped: a message waits until its reader takes it.
class MessageQueue {
public:
    static MessageQueue* getInstance();

    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;
    virtual ~MessageQueue();

    // Appends a copy at the back of the channel.
    void post(int channel, const Message& message);
    bool hasMessages(int channel);
    // The oldest message; only valid after hasMessages returned true.
    Message& front(int channel);
    // Removes the oldest message; does nothing on an empty channel.
    void pop(int channel);

private:
    MessageQueue();

    std::map<int, std::list<Message>> channels;
};

} // namespace tamo

#endif
