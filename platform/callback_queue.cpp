/*
 * Holds callbacks until they fall due on a clock that moves only when pump is given elapsed time.
 * post stamps each one with a due time and a running number under the mutex. pump moves the due
 * ones to running_, sorts them and calls them with the mutex released, so a callback may itself
 * post.
 */
#include "platform/callback_queue.h"

#include <algorithm>
#include <cassert>

namespace tr {

void CallbackQueue::post(std::function<void()> fn, double delay_seconds) {
    if (!fn) return;
    if (!(delay_seconds > 0)) delay_seconds = 0;  // negative or not a number: now
    std::lock_guard lock(mutex_);
    items_.push_back({now_ + delay_seconds, next_order_++, std::move(fn)});
}

size_t CallbackQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

double CallbackQueue::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

int CallbackQueue::pump(double real_seconds) {
    assert(!pumping_ && "the platform pump is called from inside a platform callback");
    running_.clear();
    {
        std::lock_guard lock(mutex_);
        if (real_seconds > 0) now_ += real_seconds;
        if (items_.empty()) return 0;
        // Take out what is due now; what the callbacks below post stays for later.
        for (auto& it : items_)
            if (it.due <= now_) running_.push_back(std::move(it));
        std::erase_if(items_, [](const Item& it) { return !it.fn; });
    }
    // Due time comes before posting order: of two posts made together with delays 2 and 1, the
    // second runs first even when one pump takes both.
    std::sort(running_.begin(), running_.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    pumping_ = true;
    for (auto& it : running_) it.fn();
    pumping_ = false;
    int ran = int(running_.size());
    running_.clear();
    return ran;
}

}  // namespace tr
