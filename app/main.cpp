// timberline-rush: the game, its command line and the save inspector.
#include <CLI/CLI.hpp>

#include <iostream>

#include "app/game_app.h"
#include "app/data_paths.h"
#include "engine/prefs/prefs_cli.h"

int main(int argc, char** argv) {
    CLI::App cli{"Timberline Rush — an idle tap-to-chop game", "timberline-rush"};
    cli.set_version_flag("--version", std::string("timberline-rush ") + TR_VERSION);
    tr::AppOptions opt;
    auto* data_dir_opt =
        cli.add_option("--data-dir", opt.data_dir, "Folder of the save and logs (default: $XDG_DATA_HOME/timberline-rush)");
    cli.add_option("--lang", opt.lang, "Language code: ko en ja zh-CN zh-TW fr id es ru de pt vi");
    auto* fs = cli.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen");
    cli.add_flag("--windowed", opt.windowed, "Start in a window")->excludes(fs);
    uint64_t seed = 0;
    auto* seed_opt = cli.add_option("--seed", seed, "Seed of the random generator (repeatable runs)");
    cli.add_flag("--headless", opt.headless, "Run without a window (for scripts and tests)");
    cli.add_option("--script", opt.script, "Automation script to run (with --headless)")->check(CLI::ExistingFile);
    cli.add_option("--scene", opt.first_scene, "Start in this scene (e.g. Showcase)");
    cli.add_flag("--debug-console", opt.debug_console, "Show the on-screen log console (F12 toggles it)");
    cli.add_flag("--pause-on-focus-loss", opt.pause_on_focus_loss,
                 "Pause when another window takes the keyboard (default: only when minimised or hidden)");

    auto* prefs = cli.add_subcommand("prefs", "Inspect or edit the save: dump | get KEY | set KEY KIND VALUE | delete KEY");
    std::vector<std::string> prefs_args;
    std::string prefs_dir;
    auto* prefs_dir_opt = prefs->add_option("--data-dir", prefs_dir, "Folder of the save");
    prefs->add_option("args", prefs_args, "dump | get KEY | set KEY int|long|float|string VALUE | delete KEY");
    prefs->allow_extras(false);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int rc = cli.exit(e);
        return rc == 0 ? 0 : 2;
    }

    // An empty folder name is a mistake (an unset variable in a script), never a
    // request for the default folder: that would play, or edit, another save.
    if ((data_dir_opt->count() > 0 && opt.data_dir.empty()) || (prefs_dir_opt->count() > 0 && prefs_dir.empty())) {
        std::cerr << "timberline-rush: --data-dir needs a folder name (it was given empty)\n";
        return 2;
    }
    if (*prefs) {
        if (prefs_dir.empty()) prefs_dir = opt.data_dir.empty() ? tr::default_user_data_dir() : opt.data_dir;
        return tr::run_prefs_command(prefs_args, prefs_dir, std::cout, std::cerr);
    }
    if (!opt.script.empty() && !opt.headless) {
        std::cerr << "timberline-rush: --script needs --headless\n";
        return 2;
    }
    if (opt.headless && opt.script.empty()) {
        std::cerr << "timberline-rush: --headless needs --script FILE (without a window nothing would ever end the run)\n";
        return 2;
    }
    if (*seed_opt) opt.seed = seed;
    tr::GameApp app(std::move(opt));
    return app.run();
}
