/*
 * Passes log messages to stderr, an optional file and subscribers, using one state shared by the
 * whole process. write filters by level, prints under the mutex and calls the subscribers after
 * releasing it. once lets a key through a single time and then hands over to write.
 */
#include "engine/util/log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tr {
namespace {

struct LogState {
    LogLevel min_level = LogLevel::Info;
    bool to_stderr = true;
    FILE* file = nullptr;
    int next_id = 1;
    std::vector<std::pair<int, Log::Subscriber>> subscribers;
    std::unordered_set<std::string> once_keys;
    std::mutex mutex;  // the crash-safety child and tools may log from helper threads
};

// Built on first use, so logging also works while static objects of other files are being
// constructed.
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
        if (level < s.min_level) return;
        // A string_view need not end in a null byte, hence the explicit length in the format.
        if (s.to_stderr)
            std::fprintf(stderr, "[%s] %.*s\n", level_name(level), int(message.size()), message.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", level_name(level), int(message.size()), message.data());
            // Flushed after each message so that the last lines are in the file if the process
            // crashes.
            std::fflush(s.file);
        }
        subs.reserve(s.subscribers.size());
        // Subscribers are copied and called without the lock, so they can call back into Log,
        // whose mutex is not recursive. One that is removed meanwhile may still receive this
        // message.
        for (auto& [id, fn] : s.subscribers) subs.push_back(fn);
    }
    for (auto& fn : subs) fn(level, message);
}

void Log::set_min_level(LogLevel level) { state().min_level = level; }
void Log::set_stderr(bool on) { state().to_stderr = on; }

// Opens only a regular file, creating it with access for the owner alone. O_NOFOLLOW refuses a
// symbolic link as the last part of the path, and O_NONBLOCK keeps the open from waiting on a
// pipe; it is cleared again once the type is known.
std::FILE* open_private_append(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file tested is the one written to.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    // On success the stream owns the descriptor and fclose closes it; on failure it must be closed
    // here.
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) ::close(fd);
    return f;
}

bool Log::open_file(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so if the new one fails to open, messages go to no file.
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
    int id = s.next_id++;
    s.subscribers.emplace_back(id, std::move(sub));
    return id;
}

void Log::unsubscribe(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.subscribers, [id](auto& p) { return p.first == id; });
}

void Log::once(LogLevel level, std::string_view key, std::string_view message) {
    {
        // The inner block releases the lock before write, which takes the same mutex. The key is
        // used up even if write drops the message for its level.
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.once_keys.emplace(key).second) return;
    }
    write(level, message);
}

void Log::reset_once() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.once_keys.clear();
}

}  // namespace tr
