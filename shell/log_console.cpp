/*
 * Collects log lines in a bounded queue and shows them, newest first, in a window that can be
 * dragged and scrolled. While enabled it subscribes to the log; each line passes through
 * HandleLog, which stores it and sets dirty_. Every frame update drains lines from other threads,
 * reads keys and touches, and lets refresh rewrite a fixed set of labels, but only when the window
 * is shown and something changed. The subscription captures this, so it must end before the object
 * does.
 */
#include "shell/log_console.h"

#include <execinfo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ui/ui_factory.h"

namespace tr {

namespace {

constexpr Vec2 kWindowSize{1024, 576};   // 0.8 of the canvas
// The left edge is -108 - 512 = -620 and the top is 52 + 288 = 340, against a canvas corner at
// -640, 360.
constexpr Vec2 kWindowCentre{-108, 52};  // its top left 20 units in from the canvas corner
// Title and button row take 90 of the 576 units, leaving 486 for the list: room for 20 rows of 24.
constexpr float kTitleHeight = 40, kLineHeight = 24, kButtonRow = 50;
constexpr int kDepth = 500;              // over every panel, the toast and the loading page
constexpr int kTraceFrames = 3;          // frames of an error's stack trace shown under it

Color colour_of(xLogConsole::LogType t) {
    switch (t) {
        case xLogConsole::LogType::Error:
        case xLogConsole::LogType::Exception: return {1.f, 0.35f, 0.3f, 1};
        case xLogConsole::LogType::Warning: return {1.f, 0.9f, 0.25f, 1};
        case xLogConsole::LogType::Assert:
        case xLogConsole::LogType::Log: break;
    }
    return kWhite;
}

// The log has no level for exceptions or asserts, so subscribed lines arrive only as Error,
// Warning or Log. The other types need a direct HandleLog call.
xLogConsole::LogType type_of(LogLevel l) {
    switch (l) {
        case LogLevel::Error: return xLogConsole::LogType::Error;
        case LogLevel::Warning: return xLogConsole::LogType::Warning;
        case LogLevel::Debug:
        case LogLevel::Info: break;
    }
    return xLogConsole::LogType::Log;
}

// The calling stack of an error, one frame a line (glibc's backtrace).
std::string stack_trace() {
    void* frames[16];
    const int n = ::backtrace(frames, 16);
    std::string out;
    // backtrace_symbols returns null on failure, and the trace is then empty. Otherwise it returns
    // one allocated block holding the strings too, so only the array itself is freed.
    if (char** names = ::backtrace_symbols(frames, n)) {
        for (int i = 3; i < n; ++i) {  // past the console's and the log's own frames
            if (!out.empty()) out += '\n';
            out += names[i];
        }
        std::free(names);
    }
    return out;
}

bool inside(float x, float y, Vec2 centre, Vec2 size) {
    return std::abs(x - centre.x) <= size.x / 2 && std::abs(y - centre.y) <= size.y / 2;
}

// A window row: an entry's message, or one frame of an error's stack trace.
struct Row {
    size_t entry;
    int frame;  // -1: the message
};

// Returns a view into text, counting from 0: for "a\nb\nc", n = 1 gives "b" and n = 3 gives an
// empty view. An empty line gives the same result as a missing one.
std::string_view nth_line(std::string_view text, int n) {
    for (int i = 0; i < n; ++i) {
        const size_t at = text.find('\n');
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + 1);
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

xLogConsole* xLogConsole::find(World& world) {
    Node* n = world.find("__xConsole");
    return n ? n->get<xLogConsole>() : nullptr;
}

// Safe to call repeatedly, since an existing console is returned as it is. The node must be a
// Panel because awake casts it to one.
xLogConsole* xLogConsole::CreateConsoleBox(World& world) {
    if (xLogConsole* c = find(world)) return c;
    Node* n = world.create<Panel>("__xConsole", world.persistent_root());
    return n->add<xLogConsole>();
}

// The window has to be built before SetShow, which acts on window_ and would otherwise leave the
// new window visible.
void xLogConsole::awake() {
    static_cast<Panel&>(node()).depth = kDepth;
    build_window();
    SetShow(false);
}

void xLogConsole::on_enable() {
    // A second subscription would record each line twice.
    if (subscription_ >= 0) return;
    subscription_ = tr::Log::subscribe([this](LogLevel level, std::string_view message) {
        const LogType t = type_of(level);
        // A line another thread wrote arrives through drain(): the stack here is not its.
        HandleLog(message, t == LogType::Error && !tr::Log::draining() ? stack_trace() : std::string(), t);
    });
}

// Resetting the id to -1 lets disabling, on_destroy and the destructor follow one another without
// unsubscribing twice.
void xLogConsole::on_disable() {
    if (subscription_ >= 0) tr::Log::unsubscribe(subscription_);
    subscription_ = -1;
}

void xLogConsole::on_destroy() { on_disable(); }

xLogConsole::~xLogConsole() { on_disable(); }

// Both texts are copied, as the views belong to the caller. Past kMaxLogs the oldest entries are
// dropped, which shifts the indices, so refresh works them out anew.
void xLogConsole::HandleLog(std::string_view message, std::string_view stackTrace, LogType type) {
    logs.push_back({std::string(message), std::string(stackTrace), type});
    while (logs.size() > kMaxLogs) logs.pop_front();
    dirty_ = true;
}

void xLogConsole::Clear() {
    logs.clear();
    scrollPosition = 0;
    dirty_ = true;
}

// Hides only the window, a child node. The console's own node stays active, so it goes on
// collecting lines and still hears the toggle key.
void xLogConsole::SetShow(bool on) {
    show = on;
    if (Node* w = window_.resolve()) w->set_active(on);
    dirty_ = true;
}

void xLogConsole::SetCollapse(bool on) {
    collapse = on;
    if (Label* l = collapse_label_.resolve()) l->set_text(on ? "[x] Collapse" : "[ ] Collapse");
    dirty_ = true;
}

// Returns indices, newest first. With collapse on and messages A, A, B, A from oldest to newest,
// the result is 3, 2, 0: only neighbours are compared, so the later A stays. Type and trace play
// no part.
std::vector<size_t> xLogConsole::visible_entries() const {
    std::vector<size_t> out;
    for (size_t i = logs.size(); i-- > 0;) {
        // An entry equal to the one just older than it is a repeat; the oldest always shows.
        if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
        out.push_back(i);
    }
    return out;
}

void xLogConsole::update() {
    // Lines other threads wrote (a sign-in worker, the inbox reader) join here, on the
    // frame's thread.
    if (subscription_ >= 0) tr::Log::drain(subscription_);
    Input& in = world().input();
    // Both keys are read before the check on show, so they work while the window is hidden.
    if (in.function_key_pressed(clearKey)) Clear();
    if (in.function_key_pressed(toggleKey)) SetShow(!show);
    if (!show) return;
    // The window closes on release, but the press is consumed as well, so the panels don't receive
    // half of the gesture.
    if (in.back_pressed() || in.back_released()) {
        if (in.back_released()) SetShow(false);
        in.consume_back();  // the panels underneath keep their back key
        if (!show) return;
    }
    // Runs before refresh so that a scroll appears in the same frame.
    drag(in);
    if (dirty_) refresh();
}

void xLogConsole::drag(const Input& in) {
    Node* w = window_.resolve();
    if (!w) return;
    const Vec2 at{w->position.x, w->position.y};
    const Vec2 title{at.x, at.y + kWindowSize.y / 2 - kTitleHeight / 2};
    // The list lies between the title bar and the taller button row, so its centre is (50 - 40) /
    // 2 = 5 above the window's.
    const Vec2 list{at.x, at.y + (kButtonRow - kTitleHeight) / 2};
    const Vec2 list_size{kWindowSize.x, kWindowSize.y - kTitleHeight - kButtonRow};
    for (const Touch& t : in.touches()) {
        if (t.phase == TouchPhase::Began) {
            if (inside(t.x, t.y, title, {kWindowSize.x, kTitleHeight})) {
                drag_finger_ = t.finger_id;
                // Keeping the finger's offset from the window's centre stops the window from
                // jumping to the finger when the drag begins.
                drag_x_ = t.x - at.x;
                drag_y_ = t.y - at.y;
            } else if (inside(t.x, t.y, list, list_size)) {
                scroll_finger_ = t.finger_id;
                scroll_anchor_y_ = t.y;
            }
        } else if (t.finger_id == drag_finger_) {
            // Keep at least the title bar on the canvas.
            const float x = std::clamp(t.x - drag_x_, -640.f - kWindowSize.x / 2 + 80, 640.f + kWindowSize.x / 2 - 80);
            const float y = std::clamp(t.y - drag_y_, -360.f - kWindowSize.y / 2 + kTitleHeight,
                                       360.f + kWindowSize.y / 2 - kTitleHeight);
            w->set_position(x, y);
            if (t.phase == TouchPhase::Ended) drag_finger_ = -1;
        } else if (t.finger_id == scroll_finger_) {
            // Dragging the list up shows older lines.
            const int lines = int((t.y - scroll_anchor_y_) / kLineHeight);
            if (lines != 0) {
                scrollPosition = std::max(0, scrollPosition + lines);
                // The anchor moves by whole lines only, so the remainder carries over. A drag of
                // 60 units scrolls 2 lines, moves the anchor 48 and leaves 12 towards the next
                // line. The upper limit is applied in refresh.
                scroll_anchor_y_ += float(lines) * kLineHeight;
                dirty_ = true;
            }
            if (t.phase == TouchPhase::Ended) scroll_finger_ = -1;
        }
    }
}

void xLogConsole::refresh() {
    dirty_ = false;
    std::vector<Row> rows;
    for (size_t e : visible_entries()) {
        rows.push_back({e, -1});
        for (int f = 0; f < kTraceFrames && !logs[e].stackTrace.empty(); ++f)
            if (!nth_line(logs[e].stackTrace, f).empty()) rows.push_back({e, f});
    }
    // The size is cast to int first, because an unsigned subtraction would wrap when there are
    // fewer rows than visible lines.
    const int max_scroll = std::max(0, int(rows.size()) - kVisibleLines);
    // Collapsing or clearing can shorten the list below the old scroll position.
    scrollPosition = std::min(scrollPosition, max_scroll);
    for (size_t i = 0; i < lines_.size(); ++i) {
        Label* l = lines_[i].resolve();
        if (!l) continue;
        const size_t r = size_t(scrollPosition) + i;
        if (r >= rows.size()) {
            // Labels are reused, so one past the last row must be emptied or it would keep its old
            // text.
            l->set_text("");
            continue;
        }
        const Log& entry = logs[rows[r].entry];
        if (rows[r].frame < 0) {
            l->set_text(entry.message);
            l->color = colour_of(entry.type);
        } else {
            l->set_text(std::string("    at ") + std::string(nth_line(entry.stackTrace, rows[r].frame)));
            l->color = {0.7f, 0.7f, 0.75f, 1};
        }
    }
}

// Must run once only, since lines_ is appended to and its order is the order of the rows on
// screen.
void xLogConsole::build_window() {
    World& w = world();
    Node* win = w.create("ConsoleWindow", &node());
    win->set_position(kWindowCentre.x, kWindowCentre.y);
    window_ = win;
    // The back of the window takes every touch over it: nothing below is chopped.
    auto* back = ui::button(w, win, "ConsoleBack", "ui/white@64x64", {0, 0}, nullptr, {}, 0);
    back->size = kWindowSize;
    back->color = {0.05f, 0.06f, 0.08f, 0.96f};
    auto* bar = ui::sprite(w, win, "TitleBar", "ui/white@64x64", {0, kWindowSize.y / 2 - kTitleHeight / 2}, {}, 1);
    bar->size = {kWindowSize.x, kTitleHeight};
    bar->color = {0.18f, 0.2f, 0.26f, 1};
    ui::label(w, bar, "lbTitle", windowTitle, {0, 1}, {.size = 22, .outline = 0}, 2);

    const float left = -kWindowSize.x / 2 + 14;
    // Centre of the first row: 288 - 40 - 12 = 236 above the window's centre.
    const float top = kWindowSize.y / 2 - kTitleHeight - kLineHeight / 2;
    for (int i = 0; i < kVisibleLines; ++i) {
        lines_.push_back(ui::label(w, win, "Line" + std::to_string(i), "", {left, top - float(i) * kLineHeight},
                                   {.size = 16, .align = TextAlign::Left, .outline = 0}, 2));
    }
    const float row_y = -kWindowSize.y / 2 + kButtonRow / 2;
    xLogConsole* self = this;
    ui::button(w, win, "btn_Clear", "ui/button_grey@150x40", {left + 80, row_y}, [self] { self->Clear(); },
               {.caption = "Clear", .caption_size = 20}, 2);
    auto* c = ui::button(w, win, "btn_Collapse", "ui/button_grey@190x40", {left + 260, row_y},
                         [self] { self->SetCollapse(!self->collapse); }, {.caption = "[ ] Collapse", .caption_size = 20}, 2);
    // SetCollapse rewrites this caption to show its state, so the button's child label is looked
    // up by name and kept.
    collapse_label_ = static_cast<Label*>(c->find_descendant("Label"));
}

}  // namespace tr
