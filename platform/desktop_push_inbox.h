#pragma once
// Push messages on the desktop: JSON files dropped into an inbox folder (default the
// data folder's "inbox"), one message a file:
//   {"from": "push-sender-0001", "data": {"sam": "100"}}
// A worker thread looks at the folder every second, so the frame never waits on the
// disk. A read message's file stays where it is until the game has kept the message
// (the listener returns true), then moves to "inbox/done"; one the game could not keep
// is read again by a later look. A malformed or oversized file moves to
// "inbox/rejected" with a log line. Files whose names start with '.' or end in ".tmp"
// are still being written and wait.
#include <atomic>
#include <condition_variable>
#include <map>
#include <vector>
#include <mutex>
#include <string>
#include <thread>

#include "platform/push_inbox.h"

namespace tr {

class CallbackQueue;

struct PushInboxLimits {
    size_t max_file_bytes = 16 * 1024;
    size_t max_keys = 32;
    size_t max_text_bytes = 1024;  // each key, value and the sender
    size_t max_files_per_scan = 64;
};

class DesktopPushInbox final : public PushInbox {
public:
    // start_worker false: nothing scans by itself (tests call scan_now()).
    DesktopPushInbox(CallbackQueue& queue, std::string folder, bool start_worker = true, PushInboxLimits limits = {});
    ~DesktopPushInbox() override;

    void set_listener(PushListener listener) override;
    void deliver(PushMessage message) override;

    // Moves the files of kept messages to "done", then reads the folder once; returns
    // how many messages were taken in.
    int scan_now();
    // Moves what the worker read to the main-thread queue; called by the platform pump.
    void collect();
    const std::string& folder() const { return folder_; }

private:
    void worker();
    void post(PushMessage message);
    void answered(const PushMessage& message, bool kept);  // main thread: the listener's answer
    void move_answered();                                  // worker: act on the answers

    CallbackQueue& queue_;
    std::string folder_;
    PushInboxLimits limits_;
    PushListener listener_;
    std::vector<PushMessage> waiting_;    // main thread: no listener yet
    std::vector<PushMessage> collected_;  // main thread: reused by collect()

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<PushMessage> arrived_;    // guarded by mutex_
    // Files handed over and not yet answered (not read again meanwhile), and the
    // answers waiting for the worker: file name and whether it was kept. Guarded by mutex_.
    std::map<std::string, std::string> in_flight_;  // receipt -> file name
    std::vector<std::pair<std::string, bool>> answers_;
    bool stop_ = false;                   // guarded by mutex_
    std::thread thread_;
};

// Parses one inbox file's text; false (why set) when it is not a message.
bool parse_push_message(const std::string& text, const PushInboxLimits& limits, PushMessage& out, std::string& why);

}  // namespace tr
