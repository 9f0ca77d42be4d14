#pragma once
// The game's window: SDL2 window and renderer (GPU first, SDL's software renderer
// only when no accelerated one can be made), a resizable, HiDPI-aware letterboxed
// 1280 x 720 canvas, the fullscreen toggle (F11, Alt+Enter), and the translation of
// SDL's events into the game's Input.
#include <memory>
#include <string>

#include "render/backend/renderer_choice.h"
#include "render/backend/viewport.h"
#include "render/draw/draw_list.h"

namespace tr {
class Input;
}

namespace tr::render {

class TextureCache;
struct Damage;  // render/draw/frame_change.h

// Where the window stands when not fullscreen, and whether it is fullscreen: what
// the game remembers between runs.
struct WindowPlacement {
    static constexpr int kCentred = -1'000'000;
    int x = kCentred, y = kCentred;  // screen points; kCentred = centred on the display
    int width = 1280, height = 720;  // window size in screen points
    bool fullscreen = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The smallest window that still shows the whole interface readably.
inline constexpr int kMinWindowWidth = 640, kMinWindowHeight = 360;

struct WindowOptions {
    bool fullscreen = false;  // desktop fullscreen at start (--fullscreen, or remembered)
    int width = 1280, height = 720;  // initial window size in screen points
    int x = WindowPlacement::kCentred, y = WindowPlacement::kCentred;
    bool vsync = true;
    // How frames are drawn (see renderer_choice.h); the app picks it per machine.
    RendererKind renderer = RendererKind::Accelerated;
    std::string renderer_reason;  // why, for the log line naming the choice
    bool renderer_forced = false; // a setting asked for it: kept even on a software OpenGL
};

struct PumpResult {
    bool quit = false;          // the window was closed or the system asked to quit
    bool focus_lost = false;    // the window lost the keyboard focus
    bool focus_gained = false;
    bool hidden = false;        // minimised or hidden, or the app went to the background
    bool shown = false;         // restored or shown again, or back in the foreground
    bool resized = false;       // the output size changed: re-read paint_scale()
    bool exposed = false;       // the system lost what the window showed: draw it again
};

class WindowBackend {
public:
    // Opens the window; nullptr (and the reason in the log) when there is no display.
    static std::unique_ptr<WindowBackend> open(const WindowOptions& options = {});
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Feeds every pending SDL event to `input`. Mouse = finger -1 (touch-synthesised
    // mouse events are ignored), SDL fingers = fingers, Escape / AC Back = back key,
    // Space / Enter / gamepad A (not repeats) = action tap.
    PumpResult pump(Input& input);

    // Clears, draws. `changed`, when given, is all that differs from the last frame
    // drawn: the CPU path draws and uploads only that part.
    void draw(const DrawList& list, const TextureCache& cache, const Damage* changed = nullptr);
    bool read_png(const std::string& path);  // the drawn frame; call between draw and present
    void present();

    // Texel scale the texture cache should paint at (viewport scale, quarter steps).
    float paint_scale() const;
    const CanvasViewport& viewport() const { return viewport_; }
    const char* renderer_name() const;
    RendererKind renderer_kind() const;
    bool fullscreen() const { return fullscreen_; }
    // The windowed size and position (kept while fullscreen) and the fullscreen flag.
    WindowPlacement placement() const;
    void set_fullscreen(bool on);
    // IME on or off; `canvas_rect` (canvas pixels, top-left origin) is where the
    // edited text is, so the candidate window opens next to it.
    void set_text_input(bool on, const Rect& canvas_rect = {});

private:
    WindowBackend();
    void update_viewport();
    void visibility_event(uint8_t event, PumpResult& result);
    static void arrow_key(int scancode, Input& input);
    void remember_windowed_rect();
    void set_icon();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CanvasViewport viewport_;
    bool fullscreen_ = false;
};

}  // namespace tr::render
