#pragma once
// The main-thread mailbox of the platform services: a service never calls the game back
// from inside a request; it posts the answer here (now or after a delay of real time)
// and the frame's `pump` runs what is due, in the order it was posted. An answer posted
// while the pump runs waits for the next pump, so callbacks never nest. Services' worker
// threads may post too; the callbacks still run on the thread that pumps.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace tr {

class CallbackQueue {
public:
    // Runs fn at the first pump whose clock has reached now + delay_seconds (>= 0).
    // Any thread.
    void post(std::function<void()> fn, double delay_seconds = 0.0);
    // Advances the queue's clock by real_seconds, then runs every callback that is due
    // and was posted before this pump began. Returns how many ran. Main thread only.
    int pump(double real_seconds);
    size_t pending() const;
    double now() const;

private:
    struct Item {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;    // guarded by mutex_
    double now_ = 0.0;           // guarded by mutex_
    uint64_t next_order_ = 0;    // guarded by mutex_
    std::vector<Item> running_;  // the pumping thread's, reused between pumps
    bool pumping_ = false;
};

}  // namespace tr
