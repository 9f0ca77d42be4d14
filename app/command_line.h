#pragma once
// The game's command line in one place: the options the game parses, the text that
// follows --help, the --version lines and the manual page are all made from it, so
// the three can never tell different stories.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_app.h"

namespace tr {

struct CommandLine {
    CLI::App app{"Timberline Rush — an idle tap-to-chop game", "timberline-rush"};
    AppOptions options;
    uint64_t seed = 0;
    CLI::Option* seed_option = nullptr;
    CLI::App* prefs = nullptr;
    std::vector<std::string> prefs_args;
    std::string prefs_dir;
    CLI::App* export_cmd = nullptr;
    CLI::App* import_cmd = nullptr;
    std::string transfer_file;  // export FILE / import FILE
    std::string transfer_dir;   // their --data-dir
    bool import_yes = false;    // import --yes: replace without asking
    std::string man_page_file;  // --man-page FILE: write the manual page (roff) and exit

    CLI::Option* data_dir_option = nullptr;
    CLI::Option* prefs_dir_option = nullptr;
    CLI::Option* export_dir_option = nullptr;
    CLI::Option* import_dir_option = nullptr;

    CommandLine();
    bool empty_data_dir_given() const;  // a --data-dir given as ""
};

// "timberline-rush 4.70.00" and the copyright and licence lines.
std::string version_text();
// The manual page, section 6, in roff, from the options and tables of `cl`.
void write_man_page(const CommandLine& cl, std::ostream& out);

}  // namespace tr
