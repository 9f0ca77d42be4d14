#include "app/game_app.h"

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include <SDL.h>

#include "app/data_paths.h"
#include "app/script_runner.h"
#include "app/sdl_clipboard.h"
#include "app/window_memory.h"
#include "engine/core/app_events.h"
#include "core/game_session.h"
#include "engine/core/engine.h"
#include "engine/prefs/game_stores.h"
#include "engine/prefs/encrypted_store.h"
#include "engine/prefs/plain_store.h"
#include "engine/prefs/save_files.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "engine/util/resources.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "render/art/art.h"
#include "render/audio/device.h"
#include "render/art/art.h"
#include "render/backend/headless_backend.h"
#include "render/backend/window_backend.h"
#include "render/draw/draw_list_builder.h"
#include "render/draw/frame_change.h"
#include "render/draw/sprite_disk_cache.h"
#include "render/draw/texture_cache.h"
#include "shell/log_console.h"
#include "art_inputs_hash.h"
#include "shell/scenes.h"

namespace tr {
namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;
// A frame loop that stood still this long was asleep with the machine (a dragged
// window or a slow disk stalls for less).
constexpr float kSleptSeconds = 20.0f;

// Taken before main runs: the start of "start to first frame".
const std::chrono::steady_clock::time_point g_process_start = std::chrono::steady_clock::now();

double ms_since_start() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_process_start).count();
}

std::string read_file(const std::string& path, bool& ok) {
    std::ifstream f(path, std::ios::binary);
    ok = bool(f);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace

struct GameApp::Impl {
    AppOptions opt;
    GameStores stores;
    Random random;
    SystemClock system_clock;
    std::unique_ptr<FixedClock> fixed_clock;
    Localization loc;
    std::unique_ptr<Resources> resources;
    std::unique_ptr<JsonLinesAnalytics> analytics;
    Settings settings;
    std::unique_ptr<AudioDevice> audio;
    SdlClipboard clipboard;            // used only by a windowed run
    std::unique_ptr<Platform> platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<render::SpriteDiskCache> sprite_store;  // painted sprites kept between runs
    std::unique_ptr<render::TextureCache> textures;
    std::unique_ptr<render::DrawListBuilder> builder;
    render::DrawList list;

    int setup();
    int final_save();
    render::WindowOptions window_options();
    void open_sprite_store();
    int run_window();
    int run_headless();
    void update_text_input(render::WindowBackend& window, NodeHandle& typing);
};

GameApp::GameApp(AppOptions options) : impl_(std::make_unique<Impl>()) { impl_->opt = std::move(options); }
GameApp::~GameApp() = default;

int GameApp::run() {
    if (int rc = impl_->setup(); rc != 0) return rc;
    return impl_->opt.headless ? impl_->run_headless() : impl_->run_window();
}

// A message the player must read before the game goes on or stops: on stderr, and
// in a dialog when the game has a window.
static void tell_player(bool window, const std::string& text, bool error) {
    std::cerr << "timberline-rush: " << text << "\n";
    if (window)
        SDL_ShowSimpleMessageBox(error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING, "Timberline Rush", text.c_str(),
                                 nullptr);
}

int GameApp::Impl::setup() {
    std::string error;
    const bool window = !opt.headless;
    opt.data_dir = absolute_path(opt.data_dir.empty() ? default_user_data_dir() : opt.data_dir);
    // A data folder given as a link is used where it leads, and every file of the game
    // (save, log, window, services) is named by that real path from here on.
    std::string link_note;
    opt.data_dir = follow_folder_link(opt.data_dir, &link_note);
    if (!ensure_private_dir(opt.data_dir, error)) {
        tell_player(window, error, true);
        return 1;
    }
    // The lock is taken before any file of the folder is opened, the log included.
    stores = open_game_stores(opt.data_dir, {.lock = true, .recover = true});
    if (stores.trouble == SaveTrouble::InUse && !stores.lock.held()) {
        tell_player(window, stores.error, true);
        return 1;
    }
    Log::open_file(opt.data_dir + "/game.log");
    if (!link_note.empty()) log_info(link_note);
    if (!stores.ok()) {
        log_error(stores.error);
        tell_player(window, "cannot open the save: " + stores.error, true);
        return 1;
    }
    if (!stores.notice.empty()) tell_player(window, stores.notice, false);
    // Autosaves are committed by the store's own thread; a verified spare copy of the
    // save is kept about once a minute of saving.
    stores.secure->keep_spare_copies(std::chrono::seconds(60));
    stores.secure->start_background_writer();

    const std::string data = game_data_dir();
    settings.load(data + "/settings.json", Settings::user_settings_path());
    if (!loc.load_game_tables(data)) log_error("localisation table: " + loc.last_error());
    resources = std::make_unique<Resources>(data);
    resources->set_texture_lookup([](std::string_view path) { return art::is_known(path); });
    resources->set_size_lookup(&art::size_lookup);

    if (opt.seed) random.seed(*opt.seed);
    DeviceClock* clock = &system_clock;
    if (opt.headless) {
        // Scripts get a clock that advances with frames, so runs are repeatable.
        fixed_clock = std::make_unique<FixedClock>(system_clock.local_now());
        clock = fixed_clock.get();
    }
    analytics = std::make_unique<JsonLinesAnalytics>(opt.data_dir + "/analytics.jsonl", clock);
    audio = audio::make_audio_device(!opt.headless);
    // Headless runs keep their clipboard in memory: there is no display to own one.
    platform = make_desktop_platform({.data_dir = opt.data_dir,
                                      .settings = &settings,
                                      .clipboard = opt.headless ? nullptr : &clipboard});

    Context ctx;
    ctx.prefs = stores.secure.get();
    ctx.plain = stores.plain.get();
    ctx.random = &random;
    ctx.clock = clock;
    ctx.loc = &loc;
    ctx.resources = resources.get();
    ctx.analytics = analytics.get();
    ctx.audio = audio.get();
    ctx.settings = &settings;
    ctx.platform = platform.get();
    engine = std::make_unique<Engine>(ctx);
    // The cloud save's cover: the last drawn frame, painted again at a quarter size.
    game_session(engine->world()).capture_cover_png = [this]() -> std::string {
        if (!textures || !builder) return {};
        builder->build(list);  // headless runs draw only when asked
        render::HeadlessBackend cover({.pixel_scale = 0.25f});
        cover.draw(list, *textures);
        return cover.png_bytes();
    };
    register_scenes(*engine);
    apply_language_choice(*engine, opt.lang);
    // The log console is a developer's tool: only when asked for.
    if (opt.debug_console || settings.get_bool("debug_console", false)) xLogConsole::CreateConsoleBox(engine->world());

    const std::string first = opt.first_scene.empty() ? std::string(first_scene_name()) : opt.first_scene;
    if (!engine->load_scene(first)) {
        std::cerr << "timberline-rush: no scene named " << first << "\n";
        return 2;
    }
    return 0;
}

int GameApp::Impl::run_headless() {
    textures = std::make_unique<render::TextureCache>(1.0f);
    builder = std::make_unique<render::DrawListBuilder>(*textures, engine->world());
    render::HeadlessBackend backend;

    // Without a display nothing is drawn unless something asks for a picture: the
    // update alone is a fraction of the frame.
    bool draw_every_frame = false;
    bool list_current = false;
    auto frame = [&] {
        platform->pump(kFrameSeconds);  // service answers reach the game before its update
        engine->begin_frame(kFrameSeconds);
        list_current = draw_every_frame;
        if (draw_every_frame) builder->build(list);
        engine->end_frame();
    };
    auto measure = [&] {
        if (!list_current) builder->build(list);
        list_current = true;
    };
    int rc = 0;
    {  // main() lets a headless run start only with a script
        bool ok = false;
        std::string text = read_file(opt.script, ok);
        if (!ok) {
            std::cerr << "timberline-rush: cannot read script " << opt.script << "\n";
            return 2;
        }
        ScriptHost host;
        host.engine = engine.get();
        host.prefs = stores.secure.get();
        host.plain = stores.plain.get();
        host.random = &random;
        host.clock = fixed_clock.get();
        host.platform = platform.get();
        host.frame = frame;
        host.measure = measure;
        host.draw_every_frame = &draw_every_frame;
        host.scene_holds_save = [&] { return engine->world().scene_name() == "GameScene"; };
        host.shot = [&](const std::string& path) {
            measure();
            backend.draw(list, *textures);
            return backend.write_png(path);
        };
        rc = run_script(text, opt.script, host, std::cerr);
    }
    engine->app_quit();
    if (int saved = final_save(); rc == 0) rc = saved;
    return rc;
}

// The last save when the game ends; its failure is the exit status, so nothing
// unsaved is ever reported as a clean end.
int GameApp::Impl::final_save() {
    if (stores.secure->flush()) {
        std::string why;
        stores.secure->keep_good_generation(why);  // the session's end is a good copy too
        return 0;
    }
    std::cerr << "timberline-rush: the progress of this session could not be saved: "
              << trouble_text(stores.secure->trouble()) << " (" << stores.secure->path() << ")\n";
    return 3;
}

// Turns the system's text input (and its IME candidate window) on while a text field
// has the keyboard, placed over the field.
void GameApp::Impl::update_text_input(render::WindowBackend& window, NodeHandle& typing) {
    InputField* f = engine->ui().focused();
    NodeHandle now = f ? f->handle() : NodeHandle{};
    if (now == typing) return;
    typing = now;
    if (!f) {
        window.set_text_input(false);
        return;
    }
    Vec2 p = f->world_position();
    render::Rect r{render::kCanvasW / 2.f + p.x - f->size.x / 2, render::kCanvasH / 2.f - p.y - f->size.y / 2, f->size.x,
                   f->size.y};
    window.set_text_input(true, r);
}

// Painted sprites of this build (its version, its art's sources, the cairo that
// paints them) are kept in the user's cache folder between runs.
void GameApp::Impl::open_sprite_store() {
    std::string dir = render::SpriteDiskCache::default_dir();
    if (dir.empty()) return;
    std::string key = std::string(TR_VERSION) + "-" + TR_ART_INPUTS_HASH + "-cairo" + cairo_version_string();
    sprite_store = std::make_unique<render::SpriteDiskCache>(dir, key);
    textures->set_sprite_store(sprite_store.get());
}

// The way the window draws: the "renderer" setting, or what suits the machine.
render::WindowOptions GameApp::Impl::window_options() {
    render::WindowOptions wo;
    render::RendererRequest request = render::RendererRequest::Auto;
    std::string setting = settings.get_string("renderer", "auto");
    if (!render::parse_renderer_request(setting, request))
        log_warning("unknown \"renderer\" setting \"" + setting + "\" (auto, accelerated, software, cairo); using auto");
    wo.renderer = render::choose_renderer(request, render::has_gpu_device(), wo.renderer_reason);
    wo.renderer_forced = request != render::RendererRequest::Auto;
    return wo;
}

int GameApp::Impl::run_window() {
    render::WindowOptions wo = window_options();
    const std::string placement_file = opt.data_dir + "/window.json";
    if (std::optional<render::WindowPlacement> p = load_window_placement(placement_file)) {
        wo.x = p->x;
        wo.y = p->y;
        wo.width = p->width;
        wo.height = p->height;
        wo.fullscreen = p->fullscreen;
    }
    if (opt.fullscreen) wo.fullscreen = true;  // the command line wins over what was remembered
    if (opt.windowed) wo.fullscreen = false;
    std::unique_ptr<render::WindowBackend> window_ptr = render::WindowBackend::open(wo);
    if (!window_ptr) {
        std::cerr << "timberline-rush: cannot open a window (see the log); use --headless to run without a display\n";
        return 1;
    }
    render::WindowBackend& window = *window_ptr;
    textures = std::make_unique<render::TextureCache>(window.paint_scale());
    open_sprite_store();
    builder = std::make_unique<render::DrawListBuilder>(*textures, engine->world());

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    NodeHandle typing;  // the text field that has the keyboard (IME on)
    bool first_frame_logged = false;
    bool away = false;              // minimised or hidden: nothing to draw
    render::FrameChange on_screen;  // the picture the window shows
    const auto frame_budget = std::chrono::microseconds(1'000'000 / 30);
    const bool pause_on_focus_loss = opt.pause_on_focus_loss || settings.get_bool("pause_on_focus_loss", false);
    while (!engine->quit_requested()) {
        render::PumpResult ev = window.pump(engine->world().input());
        if (ev.quit) break;
        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        WindowEvents events{.hidden = ev.hidden, .shown = ev.shown, .focus_lost = ev.focus_lost,
                            .focus_gained = ev.focus_gained, .slept = dt > kSleptSeconds};
        deliver_window_events(*engine, events, pause_on_focus_loss);
        if (ev.resized && textures->pixel_scale() != window.paint_scale()) textures->set_pixel_scale(window.paint_scale());

        if (ev.hidden) away = true;
        if (ev.shown) away = false;
        if (ev.shown || ev.resized || ev.exposed) on_screen.forget();

        // A long stall (window dragged, machine asleep) counts as one slow frame.
        dt = std::min(dt, 0.25f);
        platform->pump(dt);
        engine->begin_frame(dt);
        // Nothing is drawn while the window is away, nor when the frame is the picture
        // already on the screen (a paused game, a still screen): that is most of the cost.
        if (!away) {
            builder->build(list);
            if (const render::Damage changed = on_screen.changed(list, *textures); !changed.empty()) {
                window.draw(list, *textures, &changed);
                window.present();
                on_screen.remember(list, *textures);
            }
        }
        engine->end_frame();
        if (!first_frame_logged) {
            first_frame_logged = true;
            const render::TextureCacheStats& st = textures->stats();
            char line[200];
            std::snprintf(line, sizeof line,
                          "first frame %.0f ms after start (%llu sprites painted in %.0f ms, %llu read from the "
                          "sprite cache; %llu texts in %.0f ms)",
                          ms_since_start(), (unsigned long long)st.sprite_paints, st.sprite_paint_ms,
                          (unsigned long long)st.sprite_cache_loads, (unsigned long long)st.text_renders,
                          st.text_render_ms);
            log_info(line);
        }
        update_text_input(window, typing);

        auto spent = clock::now() - now;
        if (spent < frame_budget) std::this_thread::sleep_for(frame_budget - spent);
    }
    engine->app_quit();
    save_window_placement(placement_file, window.placement());  // a failure is logged; the game still ends well
    int saved = final_save();
    if (saved != 0)
        tell_player(true, "The progress of this session could not be saved: " +
                              std::string(trouble_text(stores.secure->trouble())) + ".", true);
    return saved;
}

}  // namespace tr
