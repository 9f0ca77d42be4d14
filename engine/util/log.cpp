/*
 * Sends each line to stderr, to a file and to subscribers, through one process-wide state guarded
 * by one mutex. write() calls subscribers of the writing thread directly and queues the line for
 * the others, which fetch it with drain(). Callbacks run on copies after the lock is released,
 * because the mutex is not recursive and a callback may use the log itself.
 */
#include "engine/util/log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tr {
namespace {

struct QueuedLine {
    LogLevel level;
    std::string message;
};

struct Subscription {
    int id;
    Log::Subscriber fn;
    std::thread::id owner;           // the thread it hears on
    std::vector<QueuedLine> pending;  // lines of other threads, for drain()
};

struct LogState {
    LogLevel min_level = LogLevel::Info;
    bool to_stderr = true;
    FILE* file = nullptr;
    int next_id = 1;
    std::vector<Subscription> subscribers;
    std::unordered_set<std::string> once_keys;
    std::mutex mutex;  // the crash-safety child and tools may log from helper threads
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

const char* level_name(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    std::vector<Subscriber> subs;
    {
        std::lock_guard lock(s.mutex);
        // The level filter applies to subscribers and their queues as well as to stderr and the
        // file.
        if (level < s.min_level) return;
        if (s.to_stderr)
            std::fprintf(stderr, "[%s] %.*s\n", level_name(level), int(message.size()), message.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", level_name(level), int(message.size()), message.data());
            // Flushing each line hands it to the system at once, so it survives a crash of the
            // process.
            std::fflush(s.file);
        }
        const std::thread::id here = std::this_thread::get_id();
        for (Subscription& sub : s.subscribers) {
            if (sub.owner == here) {
                subs.push_back(sub.fn);
                continue;
            }
            // Nobody drains a thread that stopped: the oldest lines give way.
            if (sub.pending.size() >= kMaxQueued) sub.pending.erase(sub.pending.begin());
            // The text is copied because the caller's view need not outlive this call.
            sub.pending.push_back({level, std::string(message)});
        }
    }
    // Outside the lock: a subscriber may write to the log itself.
    for (auto& fn : subs) fn(level, message);
}

namespace {
// One flag per thread, so a drain on one thread does not show in draining() on another.
thread_local bool t_draining = false;
}  // namespace

void Log::drain(int id) {
    LogState& s = state();
    std::vector<QueuedLine> lines;
    Subscriber fn;
    {
        // Every frame with nothing queued costs a lock and a look, nothing more.
        std::lock_guard lock(s.mutex);
        for (Subscription& sub : s.subscribers) {
            // An unknown id, or a call from a thread other than the subscriber's, leaves every
            // queue as it is.
            if (sub.id != id || sub.owner != std::this_thread::get_id() || sub.pending.empty()) continue;
            // Swapping empties the queue under the lock; lines that arrive while the callbacks run
            // wait for the next drain.
            lines.swap(sub.pending);
            fn = sub.fn;
        }
    }
    if (!fn) return;
    t_draining = true;
    for (const QueuedLine& l : lines) fn(l.level, l.message);
    t_draining = false;
}

bool Log::draining() { return t_draining; }

void Log::set_min_level(LogLevel level) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.min_level = level;
}
void Log::set_stderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.to_stderr = on;
}

std::FILE* open_private_append(const std::string& path) {
    // O_NONBLOCK keeps the open from hanging on a pipe without a reader, and is cleared again once
    // the file proves regular. The mode 0600 applies only when the file is created.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Checks the opened descriptor, not the path, so the file examined is the one that gets
    // written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    std::FILE* f = ::fdopen(fd, "a");
    // On success the FILE owns the descriptor and fclose() closes it; only a failed fdopen()
    // leaves that to this function.
    if (!f) ::close(fd);
    return f;
}

bool Log::open_file(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves the log without a file.
    if (s.file) std::fclose(s.file);
    s.file = open_private_append(path);
    return s.file != nullptr;
}

void Log::close_file() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

int Log::subscribe(Subscriber sub) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused, so an old id cannot reach a later subscriber.
    int id = s.next_id++;
    s.subscribers.push_back({id, std::move(sub), std::this_thread::get_id(), {}});
    return id;
}

// A copy already taken by write() or drain() on another thread can still run after this returns,
// so whatever the callback refers to must outlive that call.
void Log::unsubscribe(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.subscribers, [id](const Subscription& p) { return p.id == id; });
}

void Log::once(LogLevel level, std::string_view key, std::string_view message) {
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        // The key is recorded before the level is checked, so a message that write() drops still
        // uses up its key.
        if (!s.once_keys.emplace(key).second) return;
    }
    // Called after the block above has released the mutex; write() locks it again and would
    // deadlock otherwise.
    write(level, message);
}

void Log::reset_once() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.once_keys.clear();
}

}  // namespace tr
