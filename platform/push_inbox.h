#pragma once
// Push messages as the game sees them: a sender and a map of strings ("sam" -> "100"),
// handed to the listener on the main thread through the platform's pump. Checking the
// sender against the build's push sender is the game's part.
#include <functional>
#include <map>
#include <string>

namespace tr {

struct PushMessage {
    std::string sender;
    std::map<std::string, std::string> data;
};

class PushInbox {
public:
    virtual ~PushInbox() = default;
    // One listener; messages that arrive before it is set wait for it.
    virtual void set_listener(std::function<void(const PushMessage&)> listener) = 0;
    // A message as if it had just arrived (automation scripts, tests).
    virtual void deliver(PushMessage message) = 0;
};

}  // namespace tr
