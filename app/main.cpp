// timberline-rush: the game, its command line and the save inspector.
#include <fstream>
#include <iostream>

#include "app/command_line.h"
#include "app/data_paths.h"
#include "app/game_app.h"
#include "app/save_transfer_cli.h"
#include "engine/prefs/prefs_cli.h"

int main(int argc, char** argv) {
    tr::CommandLine cl;
    try {
        cl.app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help, the version or the error. Help and version give 0; CLI11's
        // various error codes are folded into 2, the status documented for bad arguments.
        int rc = cl.app.exit(e);
        return rc == 0 ? 0 : 2;
    }
    // An empty folder name is a mistake (an unset variable in a script), never a
    // request for the default folder: that would play, or edit, another save.
    if (cl.empty_data_dir_given()) {
        std::cerr << "timberline-rush: --data-dir needs a folder name (it was given empty)\n";
        return 2;
    }
    if (!cl.man_page_file.empty()) {
        std::ofstream out(cl.man_page_file, std::ios::binary | std::ios::trunc);
        tr::write_man_page(cl, out);
        // Closing flushes the buffer, so a write that fails only at that point, as on a full disk,
        // still shows in the test below.
        out.close();
        if (out) return 0;
        std::cerr << "timberline-rush: cannot write " << cl.man_page_file << "\n";
        return 1;
    }
    tr::AppOptions& opt = cl.options;
    if (*cl.prefs) {
        std::string dir = cl.prefs_dir;
        // The subcommand's own folder wins, then the main option, then the default: --data-dir A
        // prefs --data-dir B dump works on B.
        if (dir.empty()) dir = opt.data_dir.empty() ? tr::default_user_data_dir() : opt.data_dir;
        return tr::run_prefs_command(cl.prefs_args, dir, std::cout, std::cerr);
    }
    if (*cl.export_cmd || *cl.import_cmd) {
        std::string dir = cl.transfer_dir;
        if (dir.empty()) dir = opt.data_dir.empty() ? tr::default_user_data_dir() : opt.data_dir;
        if (*cl.export_cmd) return tr::run_export_command(cl.transfer_file, dir, std::cout, std::cerr);
        return tr::run_import_command(cl.transfer_file, dir, cl.import_yes, std::cin, std::cout, std::cerr);
    }
    // Checked after the subcommands, which return above and so never need --headless or a script.
    if (!opt.script.empty() && !opt.headless) {
        std::cerr << "timberline-rush: --script needs --headless\n";
        return 2;
    }
    if (opt.headless && opt.script.empty()) {
        std::cerr << "timberline-rush: --headless needs --script FILE (without a window nothing would ever end the run)\n";
        return 2;
    }
    if (*cl.seed_option) opt.seed = cl.seed;
    // opt refers to cl.options, so this empties the options inside cl; nothing may read them
    // afterwards.
    tr::GameApp app(std::move(opt));
    return app.run();
}
