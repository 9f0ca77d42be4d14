/*
 * Carries out the export and import subcommands on the save of a given folder. Export opens the
 * save, renders it as one text and sends that to standard output, a named file or a dated file.
 * Import reads and checks the whole file first, then opens the save under the lock, shows both
 * sides, asks, keeps a spare copy and only then applies the record. Both return 0 when the work is
 * done and 1 otherwise, a declined import included.
 */
#include "app/save_transfer_cli.h"

#include <iostream>

#include "engine/prefs/game_stores.h"
#include "engine/util/private_files.h"
#include "ledger/save_transfer.h"

namespace tr {
int run_export_command(const std::string& file, const std::string& data_dir, std::ostream& out, std::ostream& err) {
    GameStores stores = open_game_stores(data_dir, {.create = false, .open_plain = false, .lock = false});
    if (!stores.ok()) {
        err << "export: " << (stores.no_save ? "there is no saved game in " + data_dir : stores.error) << "\n";
        return 1;
    }
    // Taken once, so the text and the dated file are given the same moment.
    const std::string now = ledger::utc_now_text();
    const std::string text = ledger::export_text(*stores.secure, TR_VERSION, now);
    if (file == "-") {
        // Only the export itself goes to out here, without the summary line, so the output can be
        // piped. The flush reports a failed write as status 1.
        out << text << "\n";
        return out.flush() ? 0 : 1;
    }
    std::string path = file, error;
    if (path.empty()) {
        const std::string name = ledger::write_export_file(data_dir, text, now, error);
        // An empty path marks failure below. Joined with an empty name it would still read
        // ".../exports/", hence the explicit clear.
        path = data_dir + "/exports/" + name;
        if (name.empty()) path.clear();
    } else if (!write_file_atomically(path, text + "\n", error)) {
        path.clear();
    }
    if (path.empty()) {
        err << "export: " << error << "\n";
        return 1;
    }
    out << "export: the progress (" << ledger::summary_line(ledger::summarize(*stores.secure)) << ") is in " << path
        << "\n";
    return 0;
}

int run_import_command(const std::string& file, const std::string& data_dir, bool yes, std::istream& in,
                       std::ostream& out, std::ostream& err) {
    std::string why;
    const std::optional<std::string> text = ledger::read_export_file(file, why);
    if (!text) {
        err << "import: " << why << "; nothing was changed\n";
        return 1;
    }
    std::optional<ledger::SaveRecord> record = ledger::read_export_text(*text, why);
    if (!record) {
        err << "import: " << file << " is refused: " << why << "; nothing was changed\n";
        return 1;
    }
    // The lock: a running game keeps its own copy of every value and would write over
    // an import, so the import waits until it has quit.
    GameStores stores = open_game_stores(data_dir, {.create = true, .open_plain = false, .lock = true});
    if (!stores.ok()) {
        err << "import: " << stores.error << "; nothing was changed\n";
        return 1;
    }
    out << "import: the file holds " << ledger::summary_line(ledger::summarize(*record)) << ", exported "
        << (record->exported.empty() ? "at an unknown time" : record->exported) << " by version "
        << (record->version.empty() ? "?" : record->version) << "\n";
    out << "import: this computer holds " << ledger::summary_line(ledger::summarize(*stores.secure)) << "\n";
    if (!yes) {
        out << "Replace the progress on this computer with the file's? [y/N] " << std::flush;
        std::string answer;
        std::getline(in, answer);
        // Anything else means no, and so does the end of the input, which leaves answer empty: a
        // run without a terminal replaces nothing unless --yes is given.
        if (answer != "y" && answer != "Y" && answer != "yes") {
            out << "import: nothing was changed\n";
            return 1;
        }
    }
    // The current progress stays as a verified spare copy (save.db.good-N) first.
    std::string error;
    // Skipped when the key was only just created or the save has no entries, as there is no
    // progress to keep. Otherwise a failed copy stops the import before the save is touched.
    if (!stores.key_created && !stores.secure->entries().empty() && !stores.secure->keep_spare_copy(error)) {
        err << "import: the current save could not be kept as a spare (" << error << "); nothing was changed\n";
        return 1;
    }
    if (!ledger::apply_record(*stores.secure, *record, why)) {
        // Unlike the refusals above, this message does not say that nothing was changed, because
        // applying has already begun.
        err << "import: " << why << ": " << trouble_text(stores.secure->trouble()) << "\n";
        return 1;
    }
    out << "import: done; the game starts from the imported progress\n";
    return 0;
}

}  // namespace tr
