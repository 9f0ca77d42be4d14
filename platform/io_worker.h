#pragma once
// One background thread for a desktop service's file work (saved-game slot, unconsumed
// purchases, achievement progress), so the frame never waits on the disk. Jobs run one
// at a time in the order given; the destructor finishes the jobs already given.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tr {

class IoWorker {
public:
    IoWorker();
    ~IoWorker();
    IoWorker(const IoWorker&) = delete;
    IoWorker& operator=(const IoWorker&) = delete;

    void run(std::function<void()> job);
    // Blocks until every job given so far has finished (tests, shutdown).
    void wait_idle();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace tr
