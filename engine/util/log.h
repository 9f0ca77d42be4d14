#pragma once
// The game's debug log: levelled lines to stderr, to a file in the data folder, and
// to subscribers (the on-screen console). Any thread may write. A subscriber hears
// only on the thread that subscribed: a line written there reaches it at once, a line
// written on another thread waits in the subscriber's queue until that thread calls
// drain() (the console does every frame), so a subscriber never runs beside itself.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace tr {

enum class LogLevel : uint8_t { Debug, Info, Warning, Error };

class Log {
public:
    using Subscriber = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);
    static void set_min_level(LogLevel level);   // lines below it are dropped (default Info)
    static void set_stderr(bool on);              // default on
    static bool open_file(const std::string& path);  // appends; false if it cannot be opened
    static void close_file();
    static int subscribe(Subscriber s);            // returns an id for unsubscribe
    static void unsubscribe(int id);
    // On the subscriber's own thread: hands it the lines other threads wrote since the
    // last drain, oldest first. The queue keeps the newest kMaxQueued lines.
    static void drain(int id);
    static constexpr size_t kMaxQueued = 1000;
    // True while drain() hands over a line written on another thread (whose stack is
    // not the one the subscriber would see).
    static bool draining();
    // Logs message once per process for a given key (e.g. "unknown sprite X").
    static void once(LogLevel level, std::string_view key, std::string_view message);
    static void reset_once();                      // tests: forget which keys were logged
};

// Opens a file of the data folder for appending: made 0600, never through a symbolic
// link, and a pipe or device in its place is refused. nullptr when it cannot be used.
std::FILE* open_private_append(const std::string& path);

inline void log_debug(std::string_view m) { Log::write(LogLevel::Debug, m); }
inline void log_info(std::string_view m) { Log::write(LogLevel::Info, m); }
inline void log_warning(std::string_view m) { Log::write(LogLevel::Warning, m); }
inline void log_error(std::string_view m) { Log::write(LogLevel::Error, m); }

}  // namespace tr
