/*
 * Jobs pass through a locked deque to the single thread in loop(), which lets go of the mutex
 * while a job runs, so run() can queue more work meanwhile.
 */
#include "platform/io_worker.h"

namespace tr {

IoWorker::IoWorker() : thread_([this] { loop(); }) {}

IoWorker::~IoWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void IoWorker::run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void IoWorker::wait_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void IoWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        // busy_ stands for the job already popped: without it wait_idle() would return on an empty
        // deque while that job was still running.
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace tr
