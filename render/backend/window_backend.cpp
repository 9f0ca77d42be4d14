/*
 * Owns the SDL window and ties it to input and drawing. open() starts SDL's video, makes the
 * window and settles on a renderer, after which either a CairoPresenter or an SdlDrawer does the
 * drawing. pump() empties the event queue, passes input on in canvas coordinates and reports
 * window changes in a PumpResult; draw() and then present() put a frame on the screen. The
 * viewport links these parts: update_viewport() derives it from the output size, and pointer
 * input, the text field's place and drawing all go through it, so it must follow a change of size.
 */
#include "render/backend/window_backend.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/util/log.h"
#include "render/art/art.h"
#include "render/backend/cairo_present.h"
#include "render/backend/sdl_draw.h"
#include "render/draw/texture_cache.h"

namespace tr::render {
namespace {

constexpr const char* kTitle = "Timberline Rush";
constexpr const char* kAppId = "io.timberlinerush.TimberlineRush";
// The left mouse button is reported as a finger with this id, through the same calls as touches.
constexpr int64_t kMouseFinger = -1;

// Tries an accelerated renderer with vsync if wanted, then one without, then the software
// renderer. The result can therefore be software although hardware was asked for, which open()
// detects from its flags; null means the last attempt failed too.
SDL_Renderer* create_renderer(SDL_Window* window, bool vsync) {
    // Never SDL's software renderer while an accelerated one (OpenGL, even Mesa's
    // llvmpipe) can be had: it is about four times slower on the same frame.
    Uint32 accel = SDL_RENDERER_ACCELERATED;
    SDL_Renderer* r = vsync ? SDL_CreateRenderer(window, -1, accel | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) r = SDL_CreateRenderer(window, -1, accel);
    if (!r) {
        log_warning(std::string("no accelerated renderer (") + SDL_GetError() + "), using software rendering");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}

// SDL's software renderer for the CPU paths. Its window surface must not be backed
// by an OpenGL texture (SDL's default where it can), or the software driver it avoids
// would be loaded after all.
SDL_Renderer* create_cpu_renderer(SDL_Window* window) {
    // Set before the renderer exists, because the hint is read when the window's surface is made.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The desktop matches the window to its launcher entry by this id. Older SDL 2
// releases read it from the environment rather than from hints, so both are set
// (a value the user exported wins).
// Whether a window at (x, y) of that size would show at least a corner of itself on
// one of the displays (a remembered spot on a monitor since unplugged does not).
bool on_some_display(int x, int y, int w, int h) {
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        // The usable bounds leave out panels and docks; the full bounds stand in where those
        // cannot be read, and a display giving neither is passed over.
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        // The overlap is negative when the two do not meet. A window at x 1900 on a display
        // spanning 0 to 1920 shows 20 across, below the 100 required, so that display does not
        // count.
        const int visible_w = std::min(x + w, r.x + r.w) - std::max(x, r.x);
        const int visible_h = std::min(y + h, r.y + r.h) - std::max(y, r.y);
        if (visible_w >= 100 && visible_h >= 60) return true;
    }
    return false;
}

// Has to run before SDL's video starts, since the driver reads the id while starting; open() calls
// it first.
void set_app_id() {
#ifdef SDL_HINT_VIDEO_X11_WMCLASS
    const char* x11 = SDL_HINT_VIDEO_X11_WMCLASS;
#else
    const char* x11 = "SDL_VIDEO_X11_WMCLASS";
#endif
#ifdef SDL_HINT_VIDEO_WAYLAND_WMCLASS
    const char* wayland = SDL_HINT_VIDEO_WAYLAND_WMCLASS;
#else
    const char* wayland = "SDL_VIDEO_WAYLAND_WMCLASS";
#endif
    for (const char* name : {x11, wayland}) {
        SDL_SetHintWithPriority(name, kAppId, SDL_HINT_DEFAULT);
        SDL_setenv(name, kAppId, 0);
    }
}

}  // namespace

// Holds what open() acquires, in a state the destructor can release at any stage of opening. After
// a successful open exactly one of drawer and presenter is set, matching kind.
struct WindowBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlDrawer> drawer;          // accelerated and software kinds
    std::unique_ptr<CairoPresenter> presenter;  // cairo kind
    RendererKind kind = RendererKind::Accelerated;
    std::vector<SDL_GameController*> controllers;
    bool controllers_ok = false;
    std::string renderer_name;
    int out_w = 0, out_h = 0;  // output pixels
    int win_w = 1, win_h = 1;  // window points (differ from pixels on HiDPI screens)
    bool mouse_down = false;
    float mouse_x = 0, mouse_y = 0;  // canvas, last position
    bool away = false;               // minimised or hidden
    WindowPlacement windowed;        // the last windowed rectangle

    ~Impl() {
        // The drawing objects hold textures of the renderer and go first; the renderer goes before
        // its window, and SDL's subsystems last. Video is shut down without a check, because
        // open() creates this object only after starting it.
        drawer.reset();
        presenter.reset();
        for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (controllers_ok) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

WindowBackend::WindowBackend() : impl_(std::make_unique<Impl>()) {}
WindowBackend::~WindowBackend() = default;

std::unique_ptr<WindowBackend> WindowBackend::open(const WindowOptions& options) {
    set_app_id();
    SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // the mouse is finger -1 already
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log_error(std::string("no display: ") + SDL_GetError());
        return nullptr;
    }
    // From here on an early return destroys b, which releases whatever has been set up so far.
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    Impl& d = *b->impl_;
    // Opening goes on without controllers; the flag keeps the destructor from quitting a subsystem
    // that did not start.
    d.controllers_ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!d.controllers_ok) log_info(std::string("no game controller support: ") + SDL_GetError());

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int w = std::max(kMinWindowWidth, options.width), h = std::max(kMinWindowHeight, options.height);
    // A remembered position is used only when both coordinates are set and enough of the window
    // would be visible there; otherwise the window is centred.
    int x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
    if (options.x != WindowPlacement::kCentred && options.y != WindowPlacement::kCentred &&
        on_some_display(options.x, options.y, w, h)) {
        x = options.x;
        y = options.y;
    }
    d.window = SDL_CreateWindow(kTitle, x, y, w, h, flags);
    if (!d.window) {
        log_error(std::string("window not created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(d.window, kMinWindowWidth, kMinWindowHeight);
    d.windowed = {x, y, w, h, false};
    b->set_icon();
    d.kind = options.renderer;
    d.renderer = d.kind == RendererKind::Accelerated ? create_renderer(d.window, options.vsync) : create_cpu_renderer(d.window);
    if (!d.renderer) {
        log_error(std::string("renderer not created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d.renderer, &info);
    d.renderer_name = info.name ? info.name : "unknown";
    // Read from the renderer that was really made, since create_renderer() may have fallen back to
    // software.
    bool accelerated = info.flags & SDL_RENDERER_ACCELERATED;
    std::string reason = options.renderer_reason;
    if (d.kind == RendererKind::Accelerated && !accelerated) {
        d.kind = RendererKind::Cairo;  // none could be made
        reason = "no accelerated renderer";
    } else if (d.kind == RendererKind::Accelerated && !options.renderer_forced) {
        // An OpenGL renderer on a CPU rasteriser: the cairo path is far cheaper.
        std::string gl = current_gl_renderer();
        // The string is read while the new renderer's OpenGL context is current. A forced
        // accelerated renderer does not get here and stays, even on a software driver.
        if (is_software_gl(gl)) {
            // SDL allows one renderer per window, so the first must go before its replacement is
            // made. If that fails, d.renderer is null and the destructor skips it.
            SDL_DestroyRenderer(d.renderer);
            d.renderer = create_cpu_renderer(d.window);
            if (!d.renderer) {
                log_error(std::string("renderer not created: ") + SDL_GetError());
                return nullptr;
            }
            SDL_GetRendererInfo(d.renderer, &info);
            d.renderer_name = info.name ? info.name : "unknown";
            accelerated = false;
            d.kind = RendererKind::Cairo;
            reason = "OpenGL is a software driver (" + gl + ")";
        }
    }
    if (d.kind == RendererKind::Cairo)
        d.presenter = std::make_unique<CairoPresenter>(d.renderer);
    else
        d.drawer = std::make_unique<SdlDrawer>(d.renderer);
    log_info(std::string("renderer: ") + renderer_kind_name(d.kind) + " (SDL " + d.renderer_name +
             (accelerated ? ", accelerated" : ", software") + ")" +
             (reason.empty() ? "" : "; " + reason));
    // Set before the call below, which does nothing while fullscreen_ is true.
    b->fullscreen_ = options.fullscreen;
    if (!options.fullscreen) b->remember_windowed_rect();
    SDL_StopTextInput();  // SDL starts with the IME on; the game turns it on for fields
    b->update_viewport();
    return b;
}

void WindowBackend::update_viewport() {
    Impl& d = *impl_;
    // On a screen of density 2 a window of 1280 x 720 points has 2560 x 1440 output pixels. The
    // viewport is in pixels and mouse positions are in points, so both sizes are kept.
    SDL_GetRendererOutputSize(d.renderer, &d.out_w, &d.out_h);
    SDL_GetWindowSize(d.window, &d.win_w, &d.win_h);
    // A size of 0 would make pump() divide by zero.
    d.win_w = std::max(1, d.win_w);
    d.win_h = std::max(1, d.win_h);
    viewport_ = letterbox(d.out_w, d.out_h);
}

float WindowBackend::paint_scale() const { return paint_scale_for(viewport_.scale); }
const char* WindowBackend::renderer_name() const { return impl_->renderer_name.c_str(); }
RendererKind WindowBackend::renderer_kind() const { return impl_->kind; }

WindowPlacement WindowBackend::placement() const {
    // The rectangle is stored with fullscreen false, so the current mode is filled in here: the
    // caller gets the mode together with the size to return to.
    WindowPlacement p = impl_->windowed;
    p.fullscreen = fullscreen_;
    return p;
}

void WindowBackend::remember_windowed_rect() {
    Impl& d = *impl_;
    Uint32 f = SDL_GetWindowFlags(d.window);
    // In these states the window does not have its ordinary size, and saving what it reports would
    // lose the rectangle to go back to.
    if (fullscreen_ || (f & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN_DESKTOP))) return;
    SDL_GetWindowPosition(d.window, &d.windowed.x, &d.windowed.y);
    SDL_GetWindowSize(d.window, &d.windowed.width, &d.windowed.height);
    // The position read is the client area's, but a window manager places a new window
    // by its frame: keeping the frame's corner makes the next start open the window
    // where it was left, not a title bar lower each time. Without a window manager
    // (or frame extents) there are no borders and the client's corner is kept.
    int top = 0, left = 0, bottom = 0, right = 0;
    // With the client area at 105, 130 and borders of 5 on the left and 30 on top, the stored
    // corner is 100, 100.
    if (SDL_GetWindowBordersSize(d.window, &top, &left, &bottom, &right) == 0) {
        d.windowed.x -= left;
        d.windowed.y -= top;
    }
}

// The painted game icon on the window (title bar, task switcher).
void WindowBackend::set_icon() {
    constexpr int kSize = 128;
    std::optional<art::SpriteSize> natural = art::size_of("app_icon");
    if (!natural || natural->w <= 0) return;
    // Scales the art so its width becomes 128; the height follows from its shape, which is why the
    // real size is read back below.
    cairo_surface_t* art_surface = art::paint("app_icon", float(kSize) / float(natural->w));
    if (!art_surface) return;
    cairo_surface_flush(art_surface);
    const int w = cairo_image_surface_get_width(art_surface), h = cairo_image_surface_get_height(art_surface);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        // Cairo's texels are premultiplied; the window manager wants straight alpha.
        const unsigned char* src = cairo_image_surface_get_data(art_surface);
        const int stride = cairo_image_surface_get_stride(art_surface);
        for (int yy = 0; yy < h; ++yy) {
            auto* in = reinterpret_cast<const uint32_t*>(src + yy * stride);
            auto* out = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(icon->pixels) + yy * icon->pitch);
            for (int xx = 0; xx < w; ++xx) {
                uint32_t p = in[xx], a = p >> 24;
                // A premultiplied 100 at alpha 128 becomes (25500 + 64) / 128 = 199. Transparent
                // texels give 0, which avoids dividing by their alpha, and the cap keeps a channel
                // from spilling into its neighbour.
                auto un = [a](uint32_t c) { return a ? std::min(255u, (c * 255 + a / 2) / a) : 0u; };
                out[xx] = a << 24 | un(p >> 16 & 0xff) << 16 | un(p >> 8 & 0xff) << 8 | un(p & 0xff);
            }
        }
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_SetWindowIcon(impl_->window, icon);
        SDL_FreeSurface(icon);
    }
    cairo_surface_destroy(art_surface);
}

void WindowBackend::set_fullscreen(bool on) {
    // The windowed rectangle must be read before the switch; afterwards the window reports the
    // desktop's size.
    if (on && !fullscreen_) remember_windowed_rect();
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        log_warning(std::string("fullscreen switch failed: ") + SDL_GetError());
    update_viewport();
}

void WindowBackend::set_text_input(bool on, const Rect& canvas_rect) {
    if (!on) {
        SDL_StopTextInput();
        return;
    }
    const Impl& d = *impl_;
    // The reverse of the way pump() takes: canvas units to output pixels by the viewport, then to
    // window points, which SDL expects here. At scale 2 and density 2, without bars, a field at x
    // 100 lies at pixel 200 and point 100.
    float to_points_x = float(d.win_w) / float(std::max(1, d.out_w));
    float to_points_y = float(d.win_h) / float(std::max(1, d.out_h));
    SDL_Rect r{int((viewport_.x + canvas_rect.x * viewport_.scale) * to_points_x),
               int((viewport_.y + canvas_rect.y * viewport_.scale) * to_points_y),
               int(canvas_rect.w * viewport_.scale * to_points_x), int(canvas_rect.h * viewport_.scale * to_points_y)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

// The arrow keys step the list on the screen.
void WindowBackend::arrow_key(int scancode, Input& input) {
    // Steps are positive to the right and down. Other keys do nothing, so pump() may pass any
    // scancode.
    switch (scancode) {
        case SDL_SCANCODE_LEFT: input.scroll_steps(-1, 0, false); break;
        case SDL_SCANCODE_RIGHT: input.scroll_steps(1, 0, false); break;
        case SDL_SCANCODE_UP: input.scroll_steps(0, -1, false); break;
        case SDL_SCANCODE_DOWN: input.scroll_steps(0, 1, false); break;
        default: break;
    }
}

// Minimised or hidden is the window leaving the screen; restored or shown is its
// return (a window that is only unfocused stays on the screen).
void WindowBackend::visibility_event(uint8_t event, PumpResult& result) {
    Impl& d = *impl_;
    const bool away = event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_HIDDEN;
    // d.away turns repeated events into one report per change: a minimise followed by a hide sets
    // hidden once, and restoring a window that was not away, such as a maximised one, sets
    // nothing.
    if (away && !d.away) {
        d.away = true;
        result.hidden = true;
    } else if (!away && d.away) {
        d.away = false;
        result.shown = true;
    }
}

PumpResult WindowBackend::pump(Input& input) {
    Impl& d = *impl_;
    // The flags gather over the whole queue, so hidden and shown can both be set by one call.
    PumpResult result;
    // Mouse events come in window points; the viewport is in output pixels.
    auto from_points = [&](int x, int y, float& cx, float& cy) {
        // Points become pixels first: at density 2 a click at x 400 is pixel 800, which the
        // viewport then maps to the canvas.
        output_to_canvas(viewport_, float(x) * float(d.out_w) / float(d.win_w),
                         float(y) * float(d.out_h) / float(d.win_h), cx, cy);
    };
    auto from_normalised = [&](float x, float y, float& cx, float& cy) {
        // SDL gives touches as fractions of the window from 0 to 1, so the output size alone
        // scales them.
        output_to_canvas(viewport_, x * float(d.out_w), y * float(d.out_h), cx, cy);
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        float cx = 0, cy = 0;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                result.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                result.hidden = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                result.shown = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        result.focus_lost = true;
                        if (d.mouse_down) {  // a drag must not stay held while away
                            // The real release may not reach this window, so one is sent here at
                            // the last known position. Clearing mouse_down makes a late button-up
                            // count for nothing.
                            input.finger_up(kMouseFinger, d.mouse_x, d.mouse_y);
                            d.mouse_down = false;
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        result.focus_gained = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        visibility_event(e.window.event, result);
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        remember_windowed_rect();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        result.exposed = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
                        remember_windowed_rect();
                        // One resize can bring several of these events; only one that changes the
                        // pixel size sets resized. A move to a display of another density can
                        // change the pixels while the points stay the same.
                        int w = d.out_w, h = d.out_h;
                        update_viewport();
                        if (w != d.out_w || h != d.out_h) result.resized = true;
                        break;
                    }
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also turn touches into mouse events. Those are dropped, as the same
                // touch arrives as a finger event and would count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                from_points(e.button.x, e.button.y, cx, cy);
                input.finger_down(kMouseFinger, cx, cy);
                d.mouse_down = true;
                d.mouse_x = cx;
                d.mouse_y = cy;
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !d.mouse_down) break;
                from_points(e.motion.x, e.motion.y, cx, cy);
                input.finger_move(kMouseFinger, cx, cy);
                d.mouse_x = cx;
                d.mouse_y = cy;
                break;
            case SDL_MOUSEBUTTONUP:
                // A release without a press on record is dropped, such as one after the focus was
                // lost during the drag.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !d.mouse_down)
                    break;
                from_points(e.button.x, e.button.y, cx, cy);
                input.finger_up(kMouseFinger, cx, cy);
                d.mouse_down = false;
                break;
            case SDL_MOUSEWHEEL: {
                // A flipped wheel (natural scrolling) reports reversed signs; this undoes it.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                // Wheel up (away from the player) shows what is further up or left.
                int mx = 0, my = 0;
                // mouse_x and mouse_y follow only presses and drags, so the pointer's current
                // position is asked for.
                SDL_GetMouseState(&mx, &my);
                from_points(mx, my, cx, cy);
                // SDL counts the wheel upwards as positive while steps count downwards, hence the
                // minus: one unflipped notch up sends -1, as the Up key does.
                input.scroll_steps(float(e.wheel.x) * flip, -float(e.wheel.y) * flip, true, cx, cy);
                break;
            }
            case SDL_FINGERDOWN:
                from_normalised(e.tfinger.x, e.tfinger.y, cx, cy);
                input.finger_down(int64_t(e.tfinger.fingerId), cx, cy);
                break;
            case SDL_FINGERMOTION:
                from_normalised(e.tfinger.x, e.tfinger.y, cx, cy);
                input.finger_move(int64_t(e.tfinger.fingerId), cx, cy);
                break;
            case SDL_FINGERUP:
                from_normalised(e.tfinger.x, e.tfinger.y, cx, cy);
                input.finger_up(int64_t(e.tfinger.fingerId), cx, cy);
                break;
            case SDL_KEYDOWN: {
                SDL_Scancode sc = e.key.keysym.scancode;
                if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) {
                    // A held key repeats its down event; one back_down() is sent per press, to
                    // pair with the back_up() on release. This comes ahead of the text field
                    // checks, so Escape works while typing.
                    if (!e.key.repeat) input.back_down();
                    break;
                }
                // Both Enter keys count. With Alt held they skip the text field's handling below,
                // so Alt+Enter switches fullscreen while typing too.
                bool enter = sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER;
                // Editing keys of a focused text field (Backspace repeats while held).
                if (SDL_IsTextInputActive() && !(e.key.keysym.mod & KMOD_ALT)) {
                    if (sc == SDL_SCANCODE_BACKSPACE) {
                        input.edit_backspace();
                        break;
                    }
                    if (enter && !e.key.repeat) {
                        input.edit_submit();
                        break;
                    }
                }
                // Nothing past this point repeats: a held arrow key gives one step, and a held F11
                // switches once.
                if (e.key.repeat) break;
                // F1..F10 and F12 reach the game's tools; F11 is the window's own.
                if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12 && sc != SDL_SCANCODE_F11)
                    input.function_key(int(sc - SDL_SCANCODE_F1) + 1);
                if (sc == SDL_SCANCODE_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
                    set_fullscreen(!fullscreen_);
                    // set_fullscreen() has already updated the viewport, so the size event that
                    // follows may find no change and would not report it. The break keeps
                    // Alt+Enter from also confirming.
                    result.resized = true;
                    break;
                }
                // While a text field has the keyboard, Space, Enter and the arrows belong to it.
                if (SDL_IsTextInputActive()) break;
                if (sc == SDL_SCANCODE_SPACE) input.select();  // the focused button, else a chop
                if (enter) input.confirm();  // the focused or the dialog's default button, else a chop
                if (sc == SDL_SCANCODE_TAB) input.focus_step(e.key.keysym.mod & KMOD_SHIFT ? -1 : 1);
                arrow_key(sc, input);
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    input.back_up();
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here "which" is a device index, but in the removed event it is an instance id,
                // hence the comparison by instance below.
                if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                    d.controllers.push_back(c);
                    log_info(std::string("game controller: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                std::erase_if(d.controllers, [&](SDL_GameController* c) {
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
                    SDL_GameControllerClose(c);
                    return true;
                });
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) input.action_tap();
                break;
            case SDL_TEXTINPUT:
                input.text_input(e.text.text);
                break;
            case SDL_TEXTEDITING:
                input.text_editing(e.edit.text, e.edit.start);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // Textures do not survive a device reset, so whichever drawing object is in use
                // drops its own and uploads again at the next draw.
                if (d.drawer) d.drawer->forget_textures();
                if (d.presenter) d.presenter->forget_textures();
                break;
            default:
                break;
        }
    }
    return result;
}

void WindowBackend::draw(const DrawList& list, const TextureCache& cache, const Damage* changed) {
    Impl& d = *impl_;
    // Clears the whole output, so the bars beside the canvas stay black. With only a changed part
    // given the picture is still complete, because the presenter copies its whole texture; the
    // SdlDrawer takes no changed part and gets the full list.
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    if (d.presenter)
        d.presenter->draw(list, cache, viewport_, changed);
    else
        d.drawer->draw(list, cache, viewport_);
}

bool WindowBackend::read_png(const std::string& path) {
    Impl& d = *impl_;
    // RGB24 uses 32 bits per texel and ignores the top byte, so ARGB8888 pixels fit as they are
    // and the PNG comes out opaque.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, d.out_w), std::max(1, d.out_h));
    cairo_surface_flush(s);
    bool ok = SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(s),
                                   cairo_image_surface_get_stride(s)) == 0;
    if (!ok) log_error(std::string("screenshot not read: ") + SDL_GetError());
    // The pixels were written directly into the surface, so cairo must be told before it encodes
    // them.
    cairo_surface_mark_dirty(s);
    if (ok) {
        cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
        ok = st == CAIRO_STATUS_SUCCESS;
        if (!ok) log_error("screenshot " + path + " not written: " + cairo_status_to_string(st));
    }
    cairo_surface_destroy(s);
    return ok;
}

// SDL leaves the back buffer undefined after presenting, so read_png() belongs between draw() and
// this call.
void WindowBackend::present() { SDL_RenderPresent(impl_->renderer); }

}  // namespace tr::render
