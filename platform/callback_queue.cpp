#include "platform/callback_queue.h"

#include <algorithm>
#include <cassert>

namespace tr {

void CallbackQueue::post(std::function<void()> fn, double delay_seconds) {
    if (!fn) return;
    items_.push_back({now_ + std::max(0.0, delay_seconds), next_order_++, std::move(fn)});
}

int CallbackQueue::pump(double real_seconds) {
    assert(!pumping_ && "the platform pump is called from inside a platform callback");
    if (real_seconds > 0) now_ += real_seconds;
    const uint64_t cutoff = next_order_;
    running_.clear();
    // Take out what is due now; later posts (made by the callbacks below) stay queued.
    auto due = [&](const Item& it) { return it.due <= now_ && it.order < cutoff; };
    for (auto& it : items_)
        if (due(it)) running_.push_back(std::move(it));
    std::erase_if(items_, [&](const Item& it) { return !it.fn || due(it); });
    std::sort(running_.begin(), running_.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    pumping_ = true;
    int ran = 0;
    for (auto& it : running_) {
        it.fn();
        ++ran;
    }
    pumping_ = false;
    running_.clear();
    return ran;
}

}  // namespace tr
