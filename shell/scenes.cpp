/*
 * Ties scene names and build indexes to the functions that build the scenes, and settles the
 * language at start-up. The language step works on the world's context and does nothing, not even
 * store a choice, when that has no localisation table.
 */
#include "shell/scenes.h"

#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "services/links.h"
#include "shell/boot_scene.h"
#include "shell/dungeon_scene.h"
#include "shell/game_scene.h"
#include "shell/lobby_scene.h"
#include "shell/showcase_scene.h"
#include "shell/toi_scene.h"

namespace tr {

void register_scenes(Engine& engine) {
    engine.register_scene("BootScene", 0, &build_boot_scene);
    engine.register_scene("GameScene", 1, &build_game_scene);
    engine.register_scene("Dungeon", 2, &build_dungeon_scene);
    engine.register_scene("ToIScene", 3, &build_toi_scene);
    // The cross-promotion scene on the way back to the lobby.
    engine.register_scene("Inhouse_Scene", 5, &build_inhouse_scene);
    engine.register_scene("LobbyScene", 10, &build_lobby_scene);
    engine.register_scene("Showcase", 100, &build_showcase_scene);
}

// The boot picture first; it leads to the lobby, which starts the chopping screen.
std::string_view first_scene_name() { return "BootScene"; }

void apply_language_choice(Engine& engine, std::string_view lang_code) {
    Context& ctx = engine.world().ctx();
    if (!ctx.loc) return;
    int code = 0;
    // Code 0 means undecided. An unknown --lang leaves it at 0 and so falls through to the stored
    // value; a stored value outside 1 to 12, such as 13, falls through to the system's locale. The
    // outcome is stored whatever its source, so a language taken from the system stays fixed on
    // later starts.
    if (!lang_code.empty()) {
        code = Localization::code_from_locale(lang_code);
        if (code == 0) log_warning("unknown language code \"" + std::string(lang_code) + "\"; keeping the stored one");
    }
    if (code == 0 && ctx.prefs) code = ctx.prefs->get_int("Lan_Code", 0);
    if (code < 1 || code > 12) code = Localization::first_start_code(Localization::system_locale());
    ctx.loc->set_language(code);
    if (ctx.prefs) {
        ctx.prefs->set_int("Lan_Code", code);
        ctx.prefs->flush();
    }
}

}  // namespace tr
