// The log from several threads: a subscriber hears only on the thread that subscribed;
// lines of other threads wait, in order and bounded, until that thread drains them.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/util/log.h"

namespace tr {
namespace {

TEST(Log, LinesOfOtherThreadsWaitForTheSubscribersThreadAndKeepTheirOrder) {
    Log::set_stderr(false);
    const std::thread::id mine = std::this_thread::get_id();
    std::vector<std::string> heard;
    std::vector<bool> drained;
    bool other_thread = false;
    const int id = Log::subscribe([&](LogLevel, std::string_view m) {
        other_thread |= std::this_thread::get_id() != mine;
        heard.emplace_back(m);
        drained.push_back(Log::draining());
    });
    log_info("here");
    std::thread worker([] {
        for (int i = 0; i < 3; ++i) log_warning("there " + std::to_string(i));
    });
    worker.join();
    EXPECT_EQ(heard, std::vector<std::string>{"here"}) << "nothing from the worker before the drain";
    Log::drain(id);
    EXPECT_EQ(heard, (std::vector<std::string>{"here", "there 0", "there 1", "there 2"}));
    EXPECT_EQ(drained, (std::vector<bool>{false, true, true, true}));
    EXPECT_FALSE(other_thread);
    Log::drain(id);
    EXPECT_EQ(heard.size(), 4u) << "each line once";

    // A thread nobody drains cannot grow the queue without end: the newest stay.
    heard.clear();
    std::thread flood([] {
        for (size_t i = 0; i < Log::kMaxQueued + 5; ++i) log_info(std::to_string(i));
    });
    flood.join();
    Log::drain(id);
    ASSERT_EQ(heard.size(), Log::kMaxQueued);
    EXPECT_EQ(heard.front(), "5");
    EXPECT_EQ(heard.back(), std::to_string(Log::kMaxQueued + 4));

    // Draining from another thread hands over nothing; after unsubscribe nothing waits.
    std::thread([] { log_info("late"); }).join();
    std::thread([id] { Log::drain(id); }).join();
    EXPECT_EQ(heard.size(), Log::kMaxQueued);
    Log::unsubscribe(id);
    Log::drain(id);
    EXPECT_EQ(heard.size(), Log::kMaxQueued);
    Log::set_stderr(true);
}

}  // namespace
}  // namespace tr
