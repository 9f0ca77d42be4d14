#include "render/backend/window_backend.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/util/log.h"
#include "render/backend/cairo_present.h"
#include "render/backend/sdl_draw.h"
#include "render/draw/texture_cache.h"

namespace tr::render {
namespace {

constexpr const char* kTitle = "Timberline Rush";
constexpr const char* kAppId = "io.timberlinerush.TimberlineRush";
constexpr int64_t kMouseFinger = -1;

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
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// The desktop matches the window to its launcher entry by this id. Older SDL 2
// releases read it from the environment rather than from hints, so both are set
// (a value the user exported wins).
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

    ~Impl() {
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
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    Impl& d = *b->impl_;
    d.controllers_ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!d.controllers_ok) log_info(std::string("no game controller support: ") + SDL_GetError());

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    d.window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(320, options.width), std::max(180, options.height), flags);
    if (!d.window) {
        log_error(std::string("window not created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(d.window, 320, 180);
    d.kind = options.renderer;
    d.renderer = d.kind == RendererKind::Accelerated ? create_renderer(d.window, options.vsync) : create_cpu_renderer(d.window);
    if (!d.renderer) {
        log_error(std::string("renderer not created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(d.renderer, &info);
    d.renderer_name = info.name ? info.name : "unknown";
    bool accelerated = info.flags & SDL_RENDERER_ACCELERATED;
    std::string reason = options.renderer_reason;
    if (d.kind == RendererKind::Accelerated && !accelerated) {
        d.kind = RendererKind::Cairo;  // none could be made
        reason = "no accelerated renderer";
    } else if (d.kind == RendererKind::Accelerated && !options.renderer_forced) {
        // An OpenGL renderer on a CPU rasteriser: the cairo path is far cheaper.
        std::string gl = current_gl_renderer();
        if (is_software_gl(gl)) {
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
    b->fullscreen_ = options.fullscreen;
    SDL_StopTextInput();  // SDL starts with the IME on; the game turns it on for fields
    b->update_viewport();
    return b;
}

void WindowBackend::update_viewport() {
    Impl& d = *impl_;
    SDL_GetRendererOutputSize(d.renderer, &d.out_w, &d.out_h);
    SDL_GetWindowSize(d.window, &d.win_w, &d.win_h);
    d.win_w = std::max(1, d.win_w);
    d.win_h = std::max(1, d.win_h);
    viewport_ = letterbox(d.out_w, d.out_h);
}

float WindowBackend::paint_scale() const { return paint_scale_for(viewport_.scale); }
const char* WindowBackend::renderer_name() const { return impl_->renderer_name.c_str(); }
RendererKind WindowBackend::renderer_kind() const { return impl_->kind; }

void WindowBackend::set_fullscreen(bool on) {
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
    float to_points_x = float(d.win_w) / float(std::max(1, d.out_w));
    float to_points_y = float(d.win_h) / float(std::max(1, d.out_h));
    SDL_Rect r{int((viewport_.x + canvas_rect.x * viewport_.scale) * to_points_x),
               int((viewport_.y + canvas_rect.y * viewport_.scale) * to_points_y),
               int(canvas_rect.w * viewport_.scale * to_points_x), int(canvas_rect.h * viewport_.scale * to_points_y)};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

PumpResult WindowBackend::pump(Input& input) {
    Impl& d = *impl_;
    PumpResult result;
    // Mouse events come in window points; the viewport is in output pixels.
    auto from_points = [&](int x, int y, float& cx, float& cy) {
        output_to_canvas(viewport_, float(x) * float(d.out_w) / float(d.win_w),
                         float(y) * float(d.out_h) / float(d.win_h), cx, cy);
    };
    auto from_normalised = [&](float x, float y, float& cx, float& cy) {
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
                result.focus_lost = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                result.focus_gained = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        result.focus_lost = true;
                        if (d.mouse_down) {  // a drag must not stay held while away
                            input.finger_up(kMouseFinger, d.mouse_x, d.mouse_y);
                            d.mouse_down = false;
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        result.focus_gained = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: {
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
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !d.mouse_down)
                    break;
                from_points(e.button.x, e.button.y, cx, cy);
                input.finger_up(kMouseFinger, cx, cy);
                d.mouse_down = false;
                break;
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
                    if (!e.key.repeat) input.back_down();
                    break;
                }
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
                if (e.key.repeat) break;
                if (sc == SDL_SCANCODE_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
                    set_fullscreen(!fullscreen_);
                    result.resized = true;
                    break;
                }
                // While a text field has the keyboard, Space and Enter belong to it.
                if ((enter || sc == SDL_SCANCODE_SPACE) && !SDL_IsTextInputActive()) input.action_tap();
                break;
            }
            case SDL_KEYUP:
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    input.back_up();
                break;
            case SDL_CONTROLLERDEVICEADDED:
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
                if (d.drawer) d.drawer->forget_textures();
                if (d.presenter) d.presenter->forget_textures();
                break;
            default:
                break;
        }
    }
    return result;
}

void WindowBackend::draw(const DrawList& list, const TextureCache& cache) {
    Impl& d = *impl_;
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    if (d.presenter)
        d.presenter->draw(list, cache, viewport_);
    else
        d.drawer->draw(list, cache, viewport_);
}

bool WindowBackend::read_png(const std::string& path) {
    Impl& d = *impl_;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, d.out_w), std::max(1, d.out_h));
    cairo_surface_flush(s);
    bool ok = SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(s),
                                   cairo_image_surface_get_stride(s)) == 0;
    if (!ok) log_error(std::string("screenshot not read: ") + SDL_GetError());
    cairo_surface_mark_dirty(s);
    if (ok) {
        cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
        ok = st == CAIRO_STATUS_SUCCESS;
        if (!ok) log_error("screenshot " + path + " not written: " + cairo_status_to_string(st));
    }
    cairo_surface_destroy(s);
    return ok;
}

void WindowBackend::present() { SDL_RenderPresent(impl_->renderer); }

}  // namespace tr::render
