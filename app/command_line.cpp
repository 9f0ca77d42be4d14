/*
 * Declares the command line with CLI11 and turns the same declarations into the help footer and a
 * roff manual page. The CommandLine constructor ties each option to a field of the object, so
 * main's call of app.parse() fills those fields and leaves the decisions to main. write_man_page
 * goes the other way: it reads names, types and descriptions back from the CLI::App objects and
 * adds the row tables that footer_text also prints. The shared texts are kept plain, and roff()
 * escapes them only on the way into the manual.
 */
#include "app/command_line.h"

#include <sstream>

namespace tr {
namespace {

constexpr const char* kCopyright = "Copyright (C) 2026 the Timberline Rush developers.";
constexpr const char* kLicence = "Licence: proprietary freeware; you may play and share it unchanged. There is NO WARRANTY.";

struct Row {
    const char* what;
    const char* text;
};

// Files of the data folder the player may want to know of.
constexpr Row kFiles[] = {
    {"save.db, save.key", "the progress (encrypted) and its key, readable by you only"},
    {"save.db.good-N", "the last verified copies of the save; a save that cannot be read is replaced by the newest"},
    {"save.db.broken-TIME", "a save that could not be read, set aside and never deleted"},
    {"game.log", "the game's log: attach it when you report a problem"},
    {"purchases.json", "purchases not yet delivered, handed over at the next start"},
    {"inbox/", "push messages as JSON files (read ones move to inbox/done/)"},
    {"window.json", "the window's size, place and fullscreen at the last quit"},
};

// The numbers here are only text: nothing ties them to the return statements in main, GameApp::run
// and final_save, so a status changed there needs its row changed by hand.
constexpr Row kExitStatuses[] = {
    {"0", "the game ended normally"},
    {"1", "the game could not start: the save is in use by another game or cannot be opened (the message names the cause)"},
    {"2", "bad arguments, or a line of an automation script failed"},
    {"3", "the last save of the session could not be written"},
};

// Written without roff escapes because the help footer prints it as it stands; write_man_page
// passes it through roff().
constexpr const char* kDataFolder =
    "The save lives in $XDG_DATA_HOME/timberline-rush (normally ~/.local/share/timberline-rush), or in "
    "the folder given with --data-dir. Settings: $XDG_CONFIG_HOME/timberline-rush/settings.json overrides "
    "the shipped ones.";
constexpr const char* kReporting =
    "To report a problem, describe what you did and what happened, and attach game.log from the data folder "
    "(it holds no secrets: the save's contents are never logged).";

std::string footer_text() {
    std::ostringstream s;
    s << "\n" << kDataFolder << "\n\nFiles of the data folder:\n";
    for (const Row& r : kFiles) s << "  " << r.what << ": " << r.text << "\n";
    s << "\nExit status:\n";
    for (const Row& r : kExitStatuses) s << "  " << r.what << "  " << r.text << "\n";
    s << "\n" << kReporting;
    return s.str();
}

// Roff needs its own escapes for backslashes, hyphens and a leading dot or quote.
std::string roff(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A bare backslash would start a roff escape, and a bare hyphen may be set as a
        // typographic one that cannot be pasted into a shell. "--data-dir" becomes
        // "\-\-data\-dir".
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // A line that begins with a dot or a quote is read as a roff request and would vanish from the
    // page. The zero-width \& in front makes it ordinary text. Only the first character is
    // checked, which is enough for a text of one line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// Writes one .TP entry per visible option: the names in bold, the value's placeholder in italics,
// then the description on its own line. get_options() covers this app alone, not its subcommands,
// so write_man_page calls this once for each of them.
void write_options(const CLI::App& app, std::ostream& out) {
    for (const CLI::Option* o : app.get_options()) {
        if (o->get_group().empty()) continue;  // hidden options stay out of the manual too
        // Asks for all the names, joined by commas, as in "-h,--help"; a positional argument has
        // no dashed name and comes out as its bare name, such as "file".
        std::string names = o->get_name(false, true);
        out << ".TP\n.B " << roff(names);
        const std::string type = o->get_type_name();
        // A flag expects no value, so it gets no placeholder; --lang is followed by CODE.
        if (o->get_expected_min() > 0 && !type.empty()) out << " \\fI" << roff(type) << "\\fR";
        out << "\n" << roff(o->get_description()) << "\n";
    }
}

}  // namespace

std::string version_text() {
    return std::string("timberline-rush ") + TR_VERSION + "\n" + kCopyright + "\n" + kLicence;
}

// Options are bound by reference to fields of this object, which therefore must stay alive through
// the parse. The Option and App pointers stored here belong to app and must not be deleted.
CommandLine::CommandLine() {
    AppOptions& opt = options;
    app.set_version_flag("--version", version_text(), "Print the version, copyright and licence, then exit");
    data_dir_option = app.add_option("--data-dir", opt.data_dir, "Folder of the save and logs (default: $XDG_DATA_HOME/timberline-rush)")
        ->type_name("DIR");
    app.add_option("--lang", opt.lang, "Language code: ko en ja zh-CN zh-TW fr id es ru de pt vi")->type_name("CODE");
    auto* fs = app.add_flag("--fullscreen", opt.fullscreen, "Start in fullscreen");
    // Giving both flags is a parse error, so the two window modes never reach the game together.
    app.add_flag("--windowed", opt.windowed, "Start in a window")->excludes(fs);
    // Parsed into a plain number first; main copies it to the optional in AppOptions only when the
    // option was given, so --seed 0 is a real seed and not "no seed".
    seed_option = app.add_option("--seed", seed, "Seed of the random generator (repeatable runs)")->type_name("N");
    app.add_flag("--headless", opt.headless, "Run without a window (for scripts and tests)");
    // The file is checked during the parse, so a missing script ends the program before any save
    // is opened.
    app.add_option("--script", opt.script, "Automation script to run (with --headless)")->check(CLI::ExistingFile)->type_name("FILE");
    app.add_option("--scene", opt.first_scene, "Start in this scene (e.g. Showcase)")->type_name("NAME");
    app.add_flag("--debug-console", opt.debug_console, "Show the on-screen log console (F12 toggles it)");
    app.add_flag("--pause-on-focus-loss", opt.pause_on_focus_loss,
                 "Pause when another window takes the keyboard (default: only when minimised or hidden)");
    // The manual page is printed by the game itself at build time, from these options.
    app.add_option("--man-page", man_page_file, "Write the manual page to FILE")->group("");

    prefs = app.add_subcommand("prefs", "Inspect or edit the save: dump | get KEY | set KEY KIND VALUE | delete KEY");
    // A second --data-dir, so the folder can stand before or after the word prefs. Each place
    // fills its own field, and main prefers this one.
    prefs_dir_option = prefs->add_option("--data-dir", prefs_dir, "Folder of the save")->type_name("DIR");
    prefs->add_option("args", prefs_args, "dump | get KEY | set KEY int|long|float|string VALUE | delete KEY")
        ->type_name("COMMAND");
    prefs->allow_extras(false);
    export_cmd = app.add_subcommand("export", "Write the whole progress to FILE as one text (default: a dated file in exports/ of the data folder; - for standard output)");
    // export and import share transfer_file and transfer_dir. Here the file may be left out, and
    // the empty string then selects the dated file; import requires it.
    export_cmd->add_option("file", transfer_file, "Where to write the export")->type_name("FILE");
    export_dir_option = export_cmd->add_option("--data-dir", transfer_dir, "Folder of the save")->type_name("DIR");
    import_cmd = app.add_subcommand("import", "Replace the progress with an export, after showing both and asking");
    import_cmd->add_option("file", transfer_file, "The export to read")->required()->type_name("FILE");
    import_dir_option = import_cmd->add_option("--data-dir", transfer_dir, "Folder of the save")->type_name("DIR");
    import_cmd->add_flag("--yes", import_yes, "Replace without asking");
    app.footer(footer_text());
}

// An empty field alone proves nothing, since it is empty by default too; the option's count tells
// the cases apart. With import --data-dir "" the count is 1 and transfer_dir is empty, so the
// result is true; without the option the count is 0 and the result is false.
bool CommandLine::empty_data_dir_given() const {
    auto empty = [](const CLI::Option* o, const std::string& v) { return o && o->count() > 0 && v.empty(); };
    return empty(data_dir_option, options.data_dir) || empty(prefs_dir_option, prefs_dir) ||
           empty(export_dir_option, transfer_dir) || empty(import_dir_option, transfer_dir);
}

void write_man_page(const CommandLine& cl, std::ostream& out) {
    // The literals from here to OPTIONS are escaped by hand, and the synopsis is not derived from
    // the options: a new subcommand needs its own lines here. The date field is left empty, so the
    // page does not vary with the day it is made.
    out << ".TH TIMBERLINE\\-RUSH 6 \"\" \"timberline-rush " << TR_VERSION << "\" \"Games\"\n"
        << ".SH NAME\ntimberline\\-rush \\- an idle tap\\-to\\-chop game\n"
        << ".SH SYNOPSIS\n"
        << ".B timberline\\-rush\n[\\fIOPTIONS\\fR]\n.br\n"
        << ".B timberline\\-rush prefs\n\\fBdump\\fR | \\fBget\\fR \\fIKEY\\fR | \\fBset\\fR \\fIKEY KIND VALUE\\fR | "
           "\\fBdelete\\fR \\fIKEY\\fR [\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR]\n.br\n"
        << ".B timberline\\-rush export\n[\\fIFILE\\fR] [\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR]\n.br\n"
        << ".B timberline\\-rush import\n\\fIFILE\\fR [\\fB\\-\\-yes\\fR] [\\fB\\-\\-data\\-dir\\fR \\fIDIR\\fR]\n.br\n"
        << ".B timberline\\-rush\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n"
        << ".SH DESCRIPTION\n"
        << "A lumberjack chops a tree: taps and automatic swings earn wood and level the tree up; wood and "
           "the rare currency Sam buy upgrades, axes and boosts. Tap or click the tree, or press Space, Enter "
           "or a gamepad's A button. Escape closes the top panel. F11 or Alt+Enter toggles fullscreen.\n"
        << ".SH OPTIONS\n";
    write_options(cl.app, out);
    out << ".SS prefs\n" << roff(cl.prefs->get_description()) << ".\n";
    write_options(*cl.prefs, out);
    // A subcommand missing from this list gets no section in the manual.
    for (const CLI::App* sub : {cl.export_cmd, cl.import_cmd}) {
        out << ".SS " << sub->get_name() << "\n" << roff(sub->get_description()) << ".\n";
        write_options(*sub, out);
    }
    out << ".SH FILES\n" << roff(kDataFolder) << "\n";
    for (const Row& r : kFiles) out << ".TP\n.I " << roff(r.what) << "\n" << roff(r.text) << "\n";
    out << ".SH EXIT STATUS\n";
    // The status is written without roff() because it is a bare digit; the file names above need
    // it, as "save.db.good-N" holds a hyphen.
    for (const Row& r : kExitStatuses) out << ".TP\n.B " << r.what << "\n" << roff(r.text) << "\n";
    out << ".SH REPORTING PROBLEMS\n" << roff(kReporting) << "\n"
        << ".SH COPYRIGHT\n" << roff(kCopyright) << "\n" << roff(kLicence) << "\n";
}

}  // namespace tr
