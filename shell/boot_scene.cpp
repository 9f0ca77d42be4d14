/*
 * Shows a full-screen promotion picture at start-up, then loads the lobby. A timer and the back
 * button both lead to nextScene, which lets just the first of them through. A click on the picture
 * opens the promoted page and leaves the timer running.
 */
#include "shell/boot_scene.h"

#include "engine/core/engine.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "shell/lobby_manager.h"
#include "ui/ui_factory.h"

namespace tr {

void SceneScript::awake() {
    Context& c = ctx();
    // Without prefs the code is 0; with a plain store as well, migrate_int works on both stores;
    // otherwise prefs alone answer.
    int code = !c.prefs ? 0 : c.plain ? migrate_int(*c.plain, *c.prefs, "Lan_Code", 0) : c.prefs->get_int("Lan_Code", 0);
    bool korean_device = Localization::code_from_locale(Localization::system_locale()) == kLanguageKorean;
    if (Button* b = inhsprite.resolve()) b->set_sprite(lobby::boot_picture(code, korean_device));
}

void SceneScript::start() { start_routine(timeline()); }

Routine SceneScript::timeline() {
    co_await wait_realtime(kShowSeconds);
    nextScene();
}

void SceneScript::update() {
    Input& in = world().input();
    if (in.back_pressed() || in.back_released()) nextScene();
}

void SceneScript::nextScene() {
    // Back counts on press and on release, and the timer may still fire, so without this guard the
    // lobby could be loaded twice.
    if (leaving_) return;
    leaving_ = true;
    if (Engine* e = world().engine()) e->load_scene("LobbyScene");
}

void SceneScript::btn_inhouse() {
    Context& c = ctx();
    if (c.analytics) c.analytics->event("btn_title_inhouse_interstitial");
    std::string url = c.settings ? c.settings->get_string("links.promoted_app") : std::string();
    if (!c.platform || url.empty() || !c.platform->links().open(url)) log_warning("the promoted game's page was not opened");
}

void build_boot_scene(World& w) {
    auto script = std::make_unique<SceneScript>();
    // The click callback needs a pointer that stays valid once attach has taken ownership.
    SceneScript* s = script.get();
    auto* pic = ui::button(w, nullptr, "inhsprite", "inh_int_en", {0, 0}, [s] { s->btn_inhouse(); });
    pic->size = {1280, 720};
    script->inhsprite = pic;
    w.create("SceneScript")->attach(std::move(script));
}

}  // namespace tr
