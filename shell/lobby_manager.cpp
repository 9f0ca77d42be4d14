/*
 * Runs the title screen: it restores the saved sound and language choices, shows the update
 * notice, opens the dialogs and links, and loads the chopping scene. LobbyManager::awake() checks
 * the stored values and applies them before start() compares versions, because the notice depends
 * on the language settled in awake(). The language panel keeps its own pending code, which reaches
 * the manager and the store only when Close_Language_Panel() runs. Dialogs go through Cs_Panel,
 * and newDialog caches whether one of four of them is open. Starting the game runs a routine that
 * fills the loading bar until the next scene may take over.
 */
#include "shell/lobby_manager.h"

#include "services/links.h"

#include "core/axe_wearing.h"
#include "core/cs_panel.h"
#include "core/save_rules.h"
#include "core/game_session.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/resources.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "ui/cs_warning.h"
#include "ui/localized_text.h"

namespace tr {

namespace lobby {

// Codes run from 1 in the same order as the rows, so 0 is free to mean "no language". The toggle
// names are matched exactly, including the space in the Japanese one, so a button must carry the
// very same name.
const std::array<Language, 12> kLanguages = {{
    {1, "btn_Korean", "Korean"},
    {2, "btn_English", "English"},
    {3, "btn_ Japanese", "Japanese"},
    {4, "btn_Chinese_Sim", "Chinese_Sim"},
    {5, "btn_Chinese_Tra", "Chinese_Tra"},
    {6, "btn_French", "French"},
    {7, "btn_Indonesian", "Indonesian"},
    {8, "btn_Spanish", "Spanish"},
    {9, "btn_Russian", "Russian"},
    {10, "btn_German", "German"},
    {11, "btn_Portuguese", "Portuguese"},
    {12, "btn_Vietnamese", "Vietnamese"},
}};

// start() deletes these keys every time the lobby starts, so nothing stored under them lasts past
// a visit to the title screen.
const std::array<const char*, 15> kRemnantKeys = {
    "remnant_bbong_time",  "remnant_bbong_end_time",  "remnant_bbong_auto",       "remnant_bbong_type",
    "remnant_auto_time",   "remnant_auto_end_time",   "remnant_auto_auto",        "remnant_auto_type",
    "remnant_helper_time", "remnant_helper_type",     "remnant_helper_auto",      "remnant_upgrade_saw_time",
    "remnant_upgrade_saw_auto", "remnant_upgrade_bill_time", "remnant_upgrade_bill_auto",
};

// Returns 0 for a name that belongs to no language toggle; callers treat that as "ignore".
int code_of_toggle(std::string_view object_name) {
    for (const Language& l : kLanguages)
        if (object_name == l.toggle) return l.code;
    return 0;
}

int code_for_locale(std::string_view locale) { return Localization::first_start_code(locale); }

// A stored language wins over the device. Code 0, nothing chosen yet, falls back to the device:
// Korean gets the Korean picture, others the English one. Code 3 gives the English picture even on
// a Korean device.
const char* boot_picture(int lan_code, bool device_korean) {
    if (lan_code == 1) return "inh_int_ko";
    if (lan_code != 0) return "inh_int_en";
    return device_korean ? "inh_int_ko" : "inh_int_en";
}

// Costume -1 means none worn, and then the language picks the picture; codes without their own
// case share the English one. Costumes 0 to 4 override the language. Any other number gives null,
// which Change_Background() takes as "keep the present picture".
const char* background_for(int code, int costume) {
    if (costume == -1) {
        switch (code) {
            case 4:
            case 5: return "title_bg_cn";
            case 3: return "title_bg_jn";
            case 1: return "LobbyBG";
            case 12: return "title_bg_vt";
            default: return "title_bg_en";
        }
    }
    if (costume >= 0 && costume <= 4) return LobbyManager::arr_stBG_Name[size_t(costume)];
    return nullptr;
}

// The language counts only while no costume is worn. Costumes 0 and 1 have fixed logos, and any
// other costume number gets the logo that most languages use.
const char* logo_for(int code, int costume) {
    if (costume == -1) {
        switch (code) {
            case 5: return "lobby_title_ct";
            case 4: return "lobby_title_cs";
            case 1: return "Logo_KoreanVersion";
            default: return "Logo_elseVersion";
        }
    }
    if (costume == 1) return "lobby_title_cs";
    if (costume == 0) return LobbyManager::arr_stLogo_Name[0];
    return "Logo_elseVersion";
}

}  // namespace lobby

LobbyManager* LobbyManager::Instance = nullptr;

// Falls back to a search by node name while no manager has registered itself. The result can be
// null, and the search does not set Instance.
LobbyManager* LobbyManager::get(World& world) {
    if (Instance) return Instance;
    Node* n = world.find("LobbyManager");
    LobbyManager* m = n ? n->get<LobbyManager>() : nullptr;
    if (!m) log_error("_instance == null");
    return m;
}

// Instance is cleared only if it still points here, so a lobby that has registered since then
// keeps its place.
LobbyManager::~LobbyManager() {
    if (Instance == this) Instance = nullptr;
}

void LobbyManager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

namespace {

void log_event(Context& c, std::string_view name) {
    if (c.analytics) c.analytics->event(name);
}

// Without prefs the default comes back, even if a plain store exists. With both stores the read
// goes through migrate_int().
int stored_int(Context& c, const char* key, int def) {
    if (!c.prefs) return def;
    return c.plain ? migrate_int(*c.plain, *c.prefs, key, def) : c.prefs->get_int(key, def);
}

// Flushes at once, so a choice does not wait for some later save.
void store_int(Context& c, const char* key, int v) {
    if (!c.prefs) return;
    c.prefs->set_int(key, v);
    c.prefs->flush();
}

std::string version_of(Context& c) { return c.settings ? c.settings->get_string("version") : std::string(); }

// A toggle button's look: on green, off grey; the caption stays.
void show_toggle(const Handle<Node>& h, bool on, std::string_view size) {
    // The size is part of the sprite name: on with "@250x70" gives "ui/button_green@250x70". The
    // cast is unchecked, so the handle must refer to a Sprite or a type derived from it; an empty
    // handle is skipped.
    if (auto* b = static_cast<Sprite*>(h.resolve())) b->set_sprite(std::string(on ? "ui/button_green" : "ui/button_grey") + std::string(size));
}

}  // namespace

// The lobby's own keys in the load-time checks: the two switches (1 = off) and the
// version whose update notice was shown.
constexpr SaveKeyRule kLobbyRules[] = {
    {"Load_BG_State", SavedAs::Int, 0, 1, 0, OutOfRange::UseDefault},
    {"Load_Effect_State", SavedAs::Int, 0, 1, 0, OutOfRange::UseDefault},
    {"active_notice", SavedAs::Text, 0, 64, 0},
};

void LobbyManager::awake() {
    Instance = this;
    Context& c = ctx();
    // A function-local static is initialised once per process, so coming back to the lobby, which
    // runs awake() again, does not add the same rules twice.
    static const bool registered = [] {
        add_save_key_rules(kLobbyRules);
        return true;
    }();
    (void)registered;
    // Has to come after the rules are added and before the first stored value is read below.
    if (c.prefs) validate_saved_values(*c.prefs);
    if (device_locale.empty()) device_locale = Localization::system_locale();
    // 0 stands for "never chosen" and is replaced in Get_Saved_Language_State().
    lan_code = stored_int(c, "Lan_Code", 0);
    Get_Saved_Sound_State();
    Get_Saved_Language_State();
}

// The stored switches are inverted: 1 is off, so a missing key leaves sound on. The same methods
// as the buttons are used, which also writes the value back and redraws the switches.
void LobbyManager::Get_Saved_Sound_State() {
    Context& c = ctx();
    if (stored_int(c, "Load_BG_State", 0) == 1)
        bg_Off();
    else
        bg_On();
    if (stored_int(c, "Load_Effect_State", 0) == 1)
        e_Off();
    else
        e_On();
}

// Follows the device's locale, not the language chosen in the game, so switching language leaves
// this text alone. If the text is missing the label is emptied.
void LobbyManager::Set_Privacy_Policy() {
    Context& c = ctx();
    bool korean = Localization::code_from_locale(device_locale) == kLanguageKorean;
    const std::string* text = c.resources ? c.resources->text(korean ? "PrivacyPolicy0" : "PrivacyPolicy1") : nullptr;
    if (!text) log_error("the privacy policy text is missing");
    if (Label* l = lbPrivacyPolicy.resolve()) l->set_text(text ? std::string_view(*text) : std::string_view());
}

void LobbyManager::Get_Saved_Language_State() {
    Set_Privacy_Policy();
    // Covers a first start (0) as well as a stored code outside 1..12. The result is stored below,
    // so the next start no longer depends on the device locale.
    if (lan_code < 1 || lan_code > 12) lan_code = lobby::code_for_locale(device_locale);
    ToggleControl(lan_code);
    Change_Logo(lan_code);
    store_int(ctx(), "Lan_Code", lan_code);
    Change_CharImage(lan_code);
    Change_Background(lan_code);
}

// Lights one button and puts the language into effect. Toggles are ordered by code, so index 2 is
// lit for code 3. The language panel's pending code is set too, so closing the panel without a
// choice keeps this language.
void LobbyManager::ToggleControl(int code) {
    for (size_t i = 0; i < language_toggles.size(); ++i) {
        show_toggle(language_toggles[i], int(i) + 1 == code, "@250x70");
    }
    if (Node* p = Language_Panel.resolve())
        if (auto* s = p->get<SetLanguage>()) s->Lan_Code = code;
    Change_Language(code);
}

void LobbyManager::Change_Language(int code) {
    // The range check protects the index below: code 1 reads entry 0, code 12 entry 11.
    if (code < 1 || code > 12) return;
    if (Localization* loc = ctx().loc) loc->set_language_by_name(ContryArr[size_t(code - 1)]);
}

void LobbyManager::Change_Background(int code) {
    // With no stored costume the default of -1 selects the picture by language.
    const char* name = lobby::background_for(code, stored_int(ctx(), "custom_wearing", -1));
    if (Sprite* s = bg.resolve(); s && name) s->set_sprite(name);
}

void LobbyManager::Change_Logo(int code) {
    const char* name = lobby::logo_for(code, stored_int(ctx(), "custom_wearing", -1));
    if (Sprite* s = Logo_Image.resolve()) s->set_sprite(name);
}

void LobbyManager::start() {
    Context& c = ctx();
    const std::string version = version_of(c);
    const std::string shown = c.prefs ? (c.plain ? migrate_string(*c.plain, *c.prefs, "active_notice", "")
                                                 : c.prefs->get_string("active_notice"))
                                      : std::string();
    // The notice opens only in Korean and only when the recorded version differs. An empty record
    // means no notice was ever shown, so the player is not treated as an updating one.
    if (shown != version && lan_code == kLanguageKorean) Open_Update_Notice_Panel(!shown.empty());
    Time& t = world().time();
    // Only a fully stopped clock is reset; any other speed is left as it is.
    if (t.time_scale == 0) t.time_scale = 1;
    if (c.prefs) {
        for (const char* key : lobby::kRemnantKeys) c.prefs->remove(key);
        c.prefs->flush();
    }
    if (Label* v = Version_Mark.resolve()) v->set_text("v." + version);
    show_switches();
}

// bUpdateUser is true when an earlier version's notice is on record; only then are the bonus, the
// session flag and the analytics event considered. The panel opens in both cases.
void LobbyManager::Open_Update_Notice_Panel(bool bUpdateUser) {
    Context& c = ctx();
    const std::string version = version_of(c);
    if (bUpdateUser) {
        // The one-off ticket bonus of the 3.05.01 update for big spenders of older saves.
        if (c.plain && c.plain->get_int("total_purchase", 0) > 10999 && c.plain->get_int("buy_ticket_bonus", 0) <= 0 &&
            version == "3.05.01") {
            UImanager::buy_ticket_bonus = 5;
            // The stored 5 makes the "<= 0" test fail next time, so the bonus is not granted again
            // while this key remains.
            c.plain->set_int("buy_ticket_bonus", 5);
            c.plain->flush();
        }
        game_session(world()).lobby_update_flag = true;
        if (c.analytics) c.analytics->event("version_update", "svalue", std::string_view(version));
    }
    if (Cs_Panel* p = Cs_Panel::instance) p->OpenPanel(Update_Notice_Panel.resolve());
    // Recording the version is what keeps start() from opening the same notice again.
    if (c.prefs) {
        c.prefs->set_string("active_notice", version);
        c.prefs->flush();
    }
}

// Each on/off pair shows opposite states, read from the sound manager and not from the stored
// keys. Without a sound manager both pairs show "on".
void LobbyManager::show_switches() {
    SoundManager* s = SoundManager::find(world());
    bool music = s ? s->BG_State : true, effects = s ? s->Effect_State : true;
    show_toggle(btn_BGSound_On, music, "@150x64");
    show_toggle(btn_BGSound_Off, !music, "@150x64");
    show_toggle(btn_EffectSound_On, effects, "@150x64");
    show_toggle(btn_EffectSound_Off, !effects, "@150x64");
}

void LobbyManager::bg_Off() {
    if (SoundManager* s = SoundManager::find(world())) {
        s->Stop_Music();
        s->BG_State = false;
    }
    store_int(ctx(), "Load_BG_State", 1);
    show_switches();
}

void LobbyManager::bg_On() {
    if (SoundManager* s = SoundManager::find(world())) {
        s->BG_State = true;
        s->Play_Music(SoundManager::BG_Sound);
    }
    store_int(ctx(), "Load_BG_State", 0);
    show_switches();
}

// Unlike bg_Off(), this changes only the flag and makes no call to stop a sound.
void LobbyManager::e_Off() {
    if (SoundManager* s = SoundManager::find(world())) s->Effect_State = false;
    store_int(ctx(), "Load_Effect_State", 1);
    show_switches();
}

void LobbyManager::e_On() {
    if (SoundManager* s = SoundManager::find(world())) s->Effect_State = true;
    store_int(ctx(), "Load_Effect_State", 0);
    show_switches();
}

// Only these four panels count. The privacy policy and save panels are left out, so they do not
// make the lobby's buttons refuse a press.
bool LobbyManager::dialog_open() const {
    Cs_Panel* p = Cs_Panel::instance;
    if (!p) return false;
    for (const Handle<Node>* h : {&HelpCanvas, &OptionCanvas, &Language_Panel, &Update_Notice_Panel})
        if (p->is_open(h->resolve())) return true;
    return false;
}

// Refreshed each frame so that the flag also follows panels closed by something other than these
// methods.
void LobbyManager::update() { newDialog = dialog_open(); }

void LobbyManager::btn_Help() {
    log_event(ctx(), "btn_help");
    // An update notice on top is closed first, so Help can replace it. Any other counted dialog
    // stays open and makes the press do nothing.
    btn_close();
    newDialog = dialog_open();
    if (newDialog) return;
    if (Cs_Panel* p = Cs_Panel::instance) p->OpenPanel(HelpCanvas.resolve());
    newDialog = true;
}

void LobbyManager::btn_close() {
    newDialog = dialog_open();
    if (!newDialog) return;
    // The update notice's button: the notice is the dialog that closes.
    Cs_Panel* p = Cs_Panel::instance;
    // Other dialogs are left alone, as is a notice that lies beneath another panel.
    Node* notice = Update_Notice_Panel.resolve();
    if (p && notice && p->top_panel() == notice) p->ClosePanel();
    newDialog = dialog_open();
}

// Does not close the update notice first as btn_Help() does, so the press has no effect while the
// notice is open.
void LobbyManager::btn_Option() {
    log_event(ctx(), "btn_option");
    newDialog = dialog_open();
    if (newDialog) return;
    if (Cs_Panel* p = Cs_Panel::instance) p->OpenPanel(OptionCanvas.resolve());
    newDialog = true;
    if (Label* v = Version_Mark.resolve()) v->set_text("v." + version_of(ctx()));
    Option_Update_Label(game_session(world()).play_services_usable);
}

void LobbyManager::Option_Update_Label(bool IsConnect) {
    Label* l = lbConnect.resolve();
    if (!l) return;
    const char* key = IsConnect ? "L_Option_Btn_Logout" : "L_Option_Btn_Login";
    ui::localize(l, key);
}

void LobbyManager::btn_Language() {
    newDialog = dialog_open();
    if (newDialog) return;
    log_event(ctx(), "btn_language");
    if (Node* panel = Language_Panel.resolve())
        if (auto* s = panel->get<SetLanguage>()) {
            // Starts again from the language in use, dropping a choice that was highlighted
            // earlier but never applied.
            s->Lan_Code = lan_code;
            ToggleControl(lan_code);
        }
    if (Cs_Panel* p = Cs_Panel::instance) p->OpenPanel(Language_Panel.resolve());
    newDialog = true;
}

void LobbyManager::btn_Save() {
    if (Cs_Panel* p = Cs_Panel::instance) p->OpenPanel(world().find("Save_Info_Panel"));
}

void LobbyManager::btn_no() {
    Cs_Panel* p = Cs_Panel::instance;
    Node* save = world().find("Save_Info_Panel");
    // Closes only if the save panel is on top, so a panel above it is not closed by mistake.
    if (p && save && p->top_panel() == save) p->ClosePanel();
}

// The second argument is the name of a setting, not an address. The event is logged before the
// attempt, so it counts presses and not opened pages; a failure only leaves a warning in the log.
void LobbyManager::open_link(const char* event, const char* setting) {
    Context& c = ctx();
    if (Cs_Panel* p = Cs_Panel::instance) p->blPause = true;
    log_event(c, event);
    if (!links::open_setting(world(), setting)) log_warning(std::string("link not opened: ") + setting);
}

void LobbyManager::btn_More_Game(bool from_exit_dialog) {
    open_link(from_exit_dialog ? "btn_more_game_in_exit_lobby" : "btn_more_game", "links.developer_page");
}
void LobbyManager::Btn_Review() { open_link("Btn_Review_In_Lobby", "links.store_page"); }
void LobbyManager::btn_ad_inhouse() { open_link("btn_title_inhouse_banner", "links.promoted_app"); }
void LobbyManager::Link_Naver_Cafe() { open_link("btn_naver_cafe", "links.community_page"); }
void LobbyManager::Link_FaceBook() { open_link("btn_facebook", "links.social_page"); }
void LobbyManager::Link_Twitter() { open_link("btn_twitter", "links.maker_social"); }

void LobbyManager::Link_PrivacyPolicy() {
    log_event(ctx(), "btn_privacy_policy");
    if (Cs_Panel* p = Cs_Panel::instance) p->OpenPanel(goPnPrivacyPolicy.resolve());
}

void LobbyManager::btn_Quit() {
    log_event(ctx(), "btn_exit");
    world().request_quit();
}

// Empties only the plain store; values kept in prefs, such as Lan_Code, are not touched here.
void LobbyManager::Reset() {
    Context& c = ctx();
    if (c.plain) {
        for (auto& [key, value] : c.plain->entries()) c.plain->remove(key);
        c.plain->flush();
    }
    log_info("Reset");
}

// Uses the assigned handle first and the node name second; null if neither leads to a toast.
Cs_Warning* LobbyManager::warning() const {
    Node* n = Warning.resolve();
    if (!n) n = world().find("Warning");
    return n ? n->get<Cs_Warning>() : nullptr;
}

void LobbyManager::btn_Start() {
    log_event(ctx(), "btn_start");
    UImanager::Instance = nullptr;
    if (ctx().platform) ctx().platform->ads().hide_banner();
    // Guards against a second press during loading, which would start a second routine.
    // LoadingPage() clears the flag when it ends, also on failure, so the button works again.
    if (blOnce) return;
    blOnce = true;
    start_routine(LoadingPage());
}

Routine LobbyManager::LoadingPage() {
    set_shown(goPnLoading, true);
    co_await wait_seconds(1);
    Engine* engine = world().engine();
    // Scenes are loaded by build index. A null operation takes the loading page down again and
    // leaves the player in the lobby.
    async_operation = engine ? engine->load_scene_async(1) : nullptr;
    if (!async_operation) {
        log_error("the lobby cannot load the chopping screen");
        blOnce = false;
        set_shown(goPnLoading, false);
        co_return;
    }
    for (;;) {
        const float fill = async_operation->progress;
        if (Sprite* bar = sprLoadingBar.resolve()) bar->set_fill(fill);
        // The picture travels with the bar: progress 0 puts it at x = -550, 0.5 at 0 and 0.9 at
        // 440.
        if (Node* img = tfLoadingImg.resolve()) img->set_position(fill * 1100.f - 550.f, -165.f);
        // 0.9 counts as loaded: the routine then lets the new scene activate and ends. Below that
        // it looks again on the next frame.
        if (fill >= 0.9f) {
            blOnce = false;
            async_operation->allow_scene_activation = true;
            co_return;
        }
        co_await next_frame();
    }
}

// --- Language panel -----------------------------------------------------------------------

void SetLanguage::ToggleLanguage(std::string_view object_name, bool now_on) {
    // Only the toggle being switched on matters; the event of one going off is ignored. The choice
    // is just marked here: the buttons change, while texts, pictures and the stored code wait for
    // Close_Language_Panel().
    if (!now_on) return;
    int code = lobby::code_of_toggle(object_name);
    if (code == 0) return;
    Lan_Code = code;
    if (LobbyManager* m = LobbyManager::get(world()))
        for (size_t i = 0; i < m->language_toggles.size(); ++i)
            show_toggle(m->language_toggles[i], int(i) + 1 == code, "@250x70");
}

// Applies the pending code and stores it; a code outside 1..12 changes nothing. The manager's
// lan_code is updated as well, because btn_Language() reads it when the panel next opens.
void SetLanguage::Close_Language_Panel() {
    LobbyManager* m = LobbyManager::get(world());
    if (!m || Lan_Code < 1 || Lan_Code > 12) return;
    m->lan_code = Lan_Code;
    m->Change_Background(Lan_Code);
    m->Change_Language(Lan_Code);
    m->Change_Logo(Lan_Code);
    store_int(ctx(), "Lan_Code", Lan_Code);
    Change_CharImage(Lan_Code);
}

}  // namespace tr
