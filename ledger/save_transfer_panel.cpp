/*
 * Adds two buttons to the options panel and builds the two popups behind them. Export turns the
 * store into text and offers it to the clipboard and to a dated file. Import runs in two steps:
 * Btn_Import parses the clipboard into pending_ and opens a popup comparing both saves, and
 * Btn_Import_Yes later writes pending_ to the store. The popups are reached through handles that
 * the builder fills in, and results are told through one shared info popup.
 */
#include "ledger/save_transfer_panel.h"

#include "core/cs_panel.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/number_format.h"
#include "engine/util/settings.h"
#include "ledger/save_transfer.h"
#include "platform/platform.h"
#include "ui/layout.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using game_layout::kPopup;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

// The localised text of `key` with {0}, {1}, ... filled in.
std::string filled(World& w, std::string_view key, std::initializer_list<std::string> args) {
    std::string t = ui::text(w, key);
    int i = 0;
    for (const std::string& a : args) {
        // The mark follows the argument's position: the first replaces {0}, the second {1}. A
        // translation may reorder marks or leave one out, since a mark that is not found is
        // skipped; of a repeated mark the first occurrence is replaced.
        const std::string mark = "{" + std::to_string(i++) + "}";
        if (auto at = t.find(mark); at != std::string::npos) t.replace(at, mark.size(), a);
    }
    return t;
}

// The argument order is fixed by the marks in L_Save_Summary: hours, minutes, tree level, axe
// level, Sam. A play_ms of 43,500,000 gives 725 minutes, shown as 12 and 5. The tree level loses
// its fraction, so 40.9 shows as 40.
std::string summary_text(World& w, const ledger::SaveSummary& s) {
    const int64_t minutes = s.play_ms / 60000;
    return filled(w, "L_Save_Summary",
                  {std::to_string(minutes / 60), std::to_string(minutes % 60), std::to_string(int64_t(s.tree_level)),
                   std::to_string(s.axe_level), format_n0(int64_t{s.sam}).str()});
}

// The reason an export was refused, in the player's language.
const char* refusal_key(std::string_view why) {
    // Matches words inside the reason read_export_text gives, so rewording a reason there can
    // change the message shown here. The first match wins, and a reason with none of these words
    // counts as foreign.
    if (why.find("another format") != std::string_view::npos) return "L_Save_Refused_Format";
    if (why.find("edited") != std::string_view::npos) return "L_Save_Refused_Edited";
    if (why.find("damaged") != std::string_view::npos || why.find("cut") != std::string_view::npos)
        return "L_Save_Refused_Damaged";
    return "L_Save_Refused_Foreign";
}

class SaveTransfer : public Behaviour {
public:
    Handle<Node> import_panel, info_panel;
    Handle<Label> lbThis, lbFile, lbInfo;

    void Btn_Export() {
        Context& c = ctx();
        if (!c.prefs) return;
        // One moment serves both the record and the file name, so the two agree.
        const std::string now = ledger::utc_now_text();
        const std::string text = ledger::export_text(*c.prefs, version(), now);
        // Clipboard and file are tried independently; the export counts as failed when neither
        // took the text.
        bool copied = c.platform && c.platform->clipboard().set_text(text);
        std::string where;
        if (c.platform && !c.platform->data_folder().empty()) {
            std::string error;
            const std::string name = ledger::write_export_file(c.platform->data_folder(), text, now, error);
            if (!name.empty()) where = "exports/" + name;
            else log_warning("export: " + error);
        }
        if (c.analytics) c.analytics->event("btn_save_export");
        if (!copied && where.empty()) return show_info(ui::text(world(), "L_Save_Export_Failed"));
        std::string msg = ui::text(world(), copied ? "L_Save_Exported_Clipboard" : "L_Save_Exported");
        if (!where.empty()) msg += "\n" + filled(world(), "L_Save_Exported_File", {where});
        show_info(msg);
    }

    void Btn_Import() {
        Context& c = ctx();
        if (!c.prefs || !c.platform) return;
        const std::string text = c.platform->clipboard().text();
        // A quick look for the marker lets ordinary clipboard text get the "none" message instead
        // of a refusal. The format digit is left out of the search, so a text with another digit
        // still reaches the parser and gets its reason.
        if (text.find("TRSAVE") == std::string::npos) return show_info(ui::text(world(), "L_Save_Import_None"));
        std::string why;
        // A refused text also clears a record left from an earlier import, because the result
        // overwrites pending_ either way.
        pending_ = ledger::read_export_text(text, why);
        if (!pending_) {
            log_warning("import refused: " + why);
            return show_info(ui::text(world(), refusal_key(why)));
        }
        if (Label* l = lbThis.resolve()) l->set_text(summary_text(world(), ledger::summarize(*c.prefs)));
        if (Label* l = lbFile.resolve()) l->set_text(summary_text(world(), ledger::summarize(*pending_)));
        if (Cs_Panel* s = Cs_Panel::instance) s->OpenPanel(import_panel.resolve());
    }

    void Btn_Import_Yes() {
        Context& c = ctx();
        if (Cs_Panel* s = Cs_Panel::instance) s->ClosePanel();
        // pending_ is emptied once used, so a second press of Yes ends here.
        if (!pending_ || !c.prefs) return;
        std::string error, why;
        // The spare copy comes before the store is touched: if it cannot be made, the import stops
        // and the progress stays as it was.
        if (!c.prefs->keep_spare_copy(error)) {
            log_warning("import: the current save could not be kept as a spare: " + error);
            pending_.reset();
            return show_info(ui::text(world(), "L_Save_Import_Failed"));
        }
        const bool ok = ledger::apply_record(*c.prefs, *pending_, why);
        pending_.reset();
        if (c.analytics) c.analytics->event("btn_save_import");
        log_info(ok ? "import: the progress was replaced" : "import: " + why);
        show_info(ui::text(world(), ok ? "L_Save_Imported" : "L_Save_Import_Failed"));
    }

private:
    // The checked record waiting between Btn_Import and Btn_Import_Yes. Answering No leaves it in
    // place until the next Btn_Import replaces it.
    std::optional<ledger::SaveRecord> pending_;

    // The version the settings carry, as the cloud record's writer names it too.
    std::string version() { return ctx().settings ? ctx().settings->get_string("version") : std::string(); }

    void show_info(const std::string& text) {
        if (Label* l = lbInfo.resolve()) l->set_text(text);
        if (Cs_Panel* s = Cs_Panel::instance) s->OpenPanel(info_panel.resolve());
    }
};

Panel* transfer_popup(World& w, const char* name, int depth, Vec2 size, const char* title_key) {
    auto* p = ui::popup(w, nullptr, name, depth, {.size = size, .title = " ", .close = [] {
                                                     if (Cs_Panel* s = Cs_Panel::instance) s->ClosePanel();
                                                 }});
    ui::localize_title(p, title_key);
    return p;
}

// The blank caption is a placeholder; localize binds the child named "Label" to the key, which
// supplies the real text.
Button* text_button(World& w, Node* parent, const char* name, const char* sprite, Vec2 at, const char* key,
                    std::function<void()> click) {
    auto* b = ui::button(w, parent, name, sprite, at, std::move(click), {.caption = " ", .caption_size = 24});
    ui::localize(b->find_as<Label>("Label"), key);
    return b;
}

}  // namespace

void build_lobby_save_transfer(SceneBuild& b) {
    World& w = b.world;
    Node* options = w.find("Panel_Option");
    if (!options) return;
    auto owner = std::make_unique<SaveTransfer>();
    // The button callbacks keep this raw pointer. It stays valid when owner is moved at the end,
    // since moving a unique_ptr does not move the object it holds.
    SaveTransfer* t = owner.get();
    text_button(w, options, "btn_Save_Export", "ui/button_blue@280x64", {-270, -235}, "L_Save_Export",
                [t] { t->Btn_Export(); });
    text_button(w, options, "btn_Save_Import", "ui/button_blue@280x64", {20, -235}, "L_Save_Import",
                [t] { t->Btn_Import(); });

    auto* p = transfer_popup(w, "Panel_Save_Import", kPopup + 2, {900, 560}, "L_Save_Import");
    ui::localize(ui::label(w, p, "lbThisTitle", " ", {-220, 165}, ui::fitted({.size = 26, .color = kInk, .outline = 0}, {380, 36})),
                 "L_Save_This");
    ui::localize(ui::label(w, p, "lbFileTitle", " ", {220, 165}, ui::fitted({.size = 26, .color = kInk, .outline = 0}, {380, 36})),
                 "L_Save_File");
    t->lbThis = ui::label(w, p, "lbSaveThis", " ", {-220, 50}, ui::fitted({.size = 24, .color = kInk, .outline = 0}, {380, 170}, true));
    t->lbFile = ui::label(w, p, "lbSaveFile", " ", {220, 50}, ui::fitted({.size = 24, .color = kInk, .outline = 0}, {380, 170}, true));
    ui::localize(ui::label(w, p, "lbImportAsk", " ", {0, -105}, ui::fitted({.size = 24, .color = kInk, .outline = 0}, {820, 80}, true)),
                 "L_Save_Import_Ask");
    text_button(w, p, "btn_Save_Import_Yes", "ui/button_red@220x76", {-150, -205}, "UI_Yes", [t] { t->Btn_Import_Yes(); });
    // No is the default button, so triggering the default leaves the current progress alone.
    p->default_button = text_button(w, p, "btn_Save_Import_No", "ui/button_grey@220x76", {150, -205}, "UI_No", [] {
        if (Cs_Panel* s = Cs_Panel::instance) s->ClosePanel();
    });
    t->import_panel = p;

    auto* info = transfer_popup(w, "Panel_Save_Info", kPopup + 4, {760, 420}, "L_Save_Transfer");
    t->lbInfo = ui::label(w, info, "lbSaveInfo", " ", {0, 30}, ui::fitted({.size = 24, .color = kInk, .outline = 0}, {680, 220}, true));
    info->default_button = text_button(w, info, "btn_Save_Info_Ok", "ui/button_green@220x76", {0, -140}, "UI_Ok", [] {
        if (Cs_Panel* s = Cs_Panel::instance) s->ClosePanel();
    });
    t->info_panel = info;
    w.create("SaveTransfer")->attach(std::move(owner));
}

}  // namespace tr
