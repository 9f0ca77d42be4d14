#include "app/game_app.h"

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/data_paths.h"
#include "app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/prefs/game_stores.h"
#include "engine/prefs/encrypted_store.h"
#include "engine/prefs/plain_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "engine/util/resources.h"
#include "engine/util/settings.h"
#include "render/art/art.h"
#include "render/audio/sdl_audio.h"
#include "render/art/art.h"
#include "render/backend/headless_backend.h"
#include "render/backend/window_backend.h"
#include "render/draw/draw_list_builder.h"
#include "render/draw/sprite_disk_cache.h"
#include "render/draw/texture_cache.h"
#include "art_inputs_hash.h"
#include "shell/scenes.h"

namespace tr {
namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;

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
    std::unique_ptr<Engine> engine;
    std::unique_ptr<render::SpriteDiskCache> sprite_store;  // painted sprites kept between runs
    std::unique_ptr<render::TextureCache> textures;
    std::unique_ptr<render::DrawListBuilder> builder;
    render::DrawList list;

    int setup();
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

int GameApp::Impl::setup() {
    std::string error;
    if (opt.data_dir.empty()) opt.data_dir = default_user_data_dir();
    if (!ensure_private_dir(opt.data_dir, error)) {
        std::cerr << "timberline-rush: " << error << "\n";
        return 1;
    }
    Log::open_file(opt.data_dir + "/game.log");

    stores = open_game_stores(opt.data_dir);
    if (!stores.ok()) {
        std::cerr << "timberline-rush: cannot open the save: " << stores.error << "\n";
        return 1;
    }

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
    engine = std::make_unique<Engine>(ctx);
    register_scenes(*engine);
    apply_language_choice(*engine, opt.lang);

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
    if (!opt.script.empty()) {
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
        host.frame = frame;
        host.measure = measure;
        host.draw_every_frame = &draw_every_frame;
        host.shot = [&](const std::string& path) {
            measure();
            backend.draw(list, *textures);
            return backend.write_png(path);
        };
        rc = run_script(text, opt.script, host, std::cerr);
    } else {
        // No script: run the game without a display until it asks to quit.
        while (!engine->quit_requested()) frame();
    }
    engine->app_quit();
    stores.secure->flush();
    return rc;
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
    wo.fullscreen = opt.fullscreen && !opt.windowed;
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
    const auto frame_budget = std::chrono::microseconds(1'000'000 / 30);
    while (!engine->quit_requested()) {
        render::PumpResult ev = window.pump(engine->world().input());
        if (ev.quit) break;
        if (ev.focus_lost) engine->app_pause();
        if (ev.focus_gained) engine->app_focus();
        if (ev.resized && textures->pixel_scale() != window.paint_scale()) textures->set_pixel_scale(window.paint_scale());

        auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // A long stall (window dragged, machine asleep) counts as one slow frame.
        dt = std::min(dt, 0.25f);
        engine->begin_frame(dt);
        builder->build(list);
        window.draw(list, *textures);
        window.present();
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
    stores.secure->flush();
    return 0;
}

}  // namespace tr
