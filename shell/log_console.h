#pragma once
// xLogConsole: the on-screen debug log for development. It keeps every line written
// to the game's log (severity, text, and for errors a stack trace where the platform
// gives one) and shows them, newest first, in a draggable window drawn with the
// engine's widgets, with "Clear" and "Collapse" (hide a line equal to the one before
// it). It lives on a persistent node, so it survives scene loads.
//
// A player never meets it by accident: it exists only when the command line
// (--debug-console) or the setting "debug_console" asks for it. F12 shows and hides
// it; the back key closes it only while it is open (then the game does not see that
// press, so panels keep their back key); F1 clears it.
//
// The list keeps the newest kMaxLogs lines: a long session cannot grow it without end.
// Lines written on other threads (a sign-in worker, the inbox reader) wait in the log's
// queue and join the list on the frame's thread (update drains them), so the list is
// only ever touched by the main loop.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/util/log.h"

namespace tr {

class xLogConsole : public Behaviour {
public:
    enum class LogType { Error, Assert, Warning, Log, Exception };
    struct Log {
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;
    };
    static constexpr size_t kMaxLogs = 1000;
    static constexpr int kVisibleLines = 20;
    static constexpr const char* windowTitle = "Console";

    // Makes the console node "__xConsole" under the persistent root, once.
    static xLogConsole* CreateConsoleBox(World& world);
    static xLogConsole* find(World& world);

    std::deque<Log> logs;     // oldest first, at most kMaxLogs
    int scrollPosition = 0;   // lines scrolled back from the newest
    bool show = false;
    bool collapse = false;
    int clearKey = 1;         // F1
    int toggleKey = 12;       // F12

    void HandleLog(std::string_view message, std::string_view stackTrace, LogType type);
    void Clear();
    void SetShow(bool on);
    void SetCollapse(bool on);
    // The lines the window shows, newest first, after collapsing: indexes into logs.
    std::vector<size_t> visible_entries() const;

    ~xLogConsole() override;
    void awake() override;
    void update() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    void build_window();
    void refresh();           // re-texts the line labels (only when something changed)
    void drag(const Input& in);
    int subscription_ = -1;
    bool dirty_ = true;
    Handle<Node> window_;
    Handle<Label> collapse_label_;
    std::vector<Handle<Label>> lines_;
    int64_t drag_finger_ = -1;
    float drag_x_ = 0, drag_y_ = 0;
    float scroll_anchor_y_ = 0;
    int64_t scroll_finger_ = -1;
};

}  // namespace tr
