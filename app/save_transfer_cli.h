#pragma once
// `timberline-rush export [FILE]` and `timberline-rush import FILE [--yes]`: the whole
// progress carried to another machine as one text (see ledger/save_transfer.h).
#include <iosfwd>
#include <string>

namespace tr {

// Writes the save of data_dir to FILE ("-": standard output; empty: a dated file in the
// data folder's exports/). 0, or 1 with a message when there is no save or the file
// cannot be written.
int run_export_command(const std::string& file, const std::string& data_dir, std::ostream& out, std::ostream& err);
// Checks FILE whole, shows it beside the current progress and asks (unless `yes`), keeps
// the current save as a verified spare, then replaces it. 0 when imported; 1 when the
// file is refused (nothing changed), the player says no, or a game holds the save.
int run_import_command(const std::string& file, const std::string& data_dir, bool yes, std::istream& in,
                       std::ostream& out, std::ostream& err);

}  // namespace tr
