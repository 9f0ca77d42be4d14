#pragma once
// Push messages as the game sees them: a sender and a map of strings ("sam" -> "100"),
// handed to the listener on the main thread through the platform's pump. Checking the
// sender against the build's push sender is the game's part. A message stays in the
// inbox until the listener says it is kept (the game has committed it to its save), so
// a quit or a crash before that brings it again at the next start; the receipt names
// the message while it waits, so the game can tell a message it already kept.
#include <functional>
#include <map>
#include <string>

namespace tr {

struct PushMessage {
    std::string sender;
    std::map<std::string, std::string> data;
    std::string receipt;  // the same each time the inbox hands this message over; "" when it has no file
};

// true: the message is kept (or needs nothing), the inbox is done with it; false: it
// could not be kept now and is handed over again later.
using PushListener = std::function<bool(const PushMessage&)>;

class PushInbox {
public:
    virtual ~PushInbox() = default;
    // One listener; messages that arrive before it is set wait for it.
    virtual void set_listener(PushListener listener) = 0;
    // A message as if it had just arrived (automation scripts, tests).
    virtual void deliver(PushMessage message) = 0;
};

}  // namespace tr
