/*
 * Push messages from one accepted sender become a waiting gift of five amounts, held in the
 * manager's fields and mirrored in the save until the player confirms it. on_message parses the
 * amounts, writes them out and shows them; restore_waiting_gift joins the same path after loading,
 * with the saved copy as its source. btn_ok is the way out: it pays into UImanager, zeroes the
 * fields and drops the saved keys. The static Instance links the platform listener and the
 * first-frame event to the live manager, so both look it up when they fire.
 */
#include "events/push_gifts.h"

#include <charconv>
#include <limits>
#include <memory>

#include "core/game_session.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "ui/ui_factory.h"

namespace tr {

MessageManager* MessageManager::Instance = nullptr;

namespace push_gifts {

// Twenty characters hold any int64_t with its sign, so longer text is refused before parsing.
// from_chars takes a minus and stops at the first non-digit, hence the sign test and the check
// that it reached the end: "12" gives 12, while "12a", "-3" and a number above max give nullopt.
std::optional<int64_t> parse_amount(std::string_view text, int64_t max) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v < 0 || v > max) return std::nullopt;
    return v;
}

}  // namespace push_gifts

namespace {

constexpr int kGiftDepth = 49;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// The waiting gift in the save: written when a message is accepted, cleared by OK.
constexpr SaveKeyRule kGiftRules[] = {
    {"push_gift_sam", SavedAs::Int, 0, kIntMax, 0},
    {"push_gift_wood", SavedAs::Long, 0, double(UImanager::kPointsCeiling), 0},
    {"push_gift_bbong", SavedAs::Int, 0, kIntMax, 0},
    {"push_gift_auto", SavedAs::Int, 0, kIntMax, 0},
    {"push_gift_helper", SavedAs::Int, 0, kIntMax, 0},
};

// The sum is made in 64 bits so that it cannot overflow before the cap: 2147483647 + 5 stays
// 2147483647.
int32_t add_int(int32_t a, int32_t b) { return int32_t(std::min<int64_t>(int64_t(a) + b, kIntMax)); }

}  // namespace

MessageManager::~MessageManager() {
    if (Instance == this) Instance = nullptr;
}

void MessageManager::awake() {
    Instance = this;
    Context& c = ctx();
    if (c.settings) sender = c.settings->get_string("push_sender", "");
    if (!c.platform) return;
    // The lambda captures nothing and finds the manager on each message, so it holds no pointer to
    // one that may be gone. The sender is read before this because on_message refuses everything
    // while it is empty.
    c.platform->push().set_listener([](const PushMessage& m) {
        if (MessageManager* mm = MessageManager::Instance)
            mm->on_message(m);
        else
            log_error("_instance == null");
    });
    listening_ = true;
}

void MessageManager::on_destroy() {
    // Messages that arrive while no game scene listens wait in the inbox for the next.
    if (listening_ && ctx().platform) ctx().platform->push().set_listener(nullptr);
    listening_ = false;
    if (Instance == this) Instance = nullptr;
}

void MessageManager::on_message(const PushMessage& m) {
    log_debug("Received a new message");
    if (sender.empty() || m.sender != sender) {
        log_warning("push message from an unknown sender ignored");
        return;
    }
    for (const auto& [key, value] : m.data) {
        // Text that fails to parse becomes 0, and max bounds the value so the int32_t casts below
        // cannot truncate it. A key that is present replaces the waiting amount instead of adding
        // to it: with 5 waiting, "sam" = "3" leaves 3.
        auto amount = [&](int64_t max) { return push_gifts::parse_amount(value, max).value_or(0); };
        if (key == "sam")
            isam = int32_t(amount(kIntMax));
        else if (key == "wood")
            lwood = amount(UImanager::kPointsCeiling);
        else if (key == "bbong")
            iBBong = int32_t(amount(kIntMax));
        else if (key == "auto")
            iAuto = int32_t(amount(kIntMax));
        else if (key == "helper")
            iHelper = int32_t(amount(kIntMax));
    }
    record_waiting_gift();
    ValueReward();
}

void MessageManager::record_waiting_gift() {
    PrefStore* s = ctx().prefs;
    if (!s) return;
    s->set_int("push_gift_sam", isam);
    s->set_long("push_gift_wood", lwood);
    s->set_int("push_gift_bbong", iBBong);
    s->set_int("push_gift_auto", iAuto);
    s->set_int("push_gift_helper", iHelper);
    if (!s->flush()) log_error("push gift: the waiting gift could not be saved");
}

void MessageManager::restore_waiting_gift() {
    PrefStore* s = ctx().prefs;
    // record_waiting_gift writes the five keys together, so the first one stands for the whole
    // record.
    if (!s || !s->has("push_gift_sam")) return;
    validate_saved_values(*s);
    isam = std::max(0, s->get_int("push_gift_sam"));
    lwood = std::clamp<int64_t>(s->get_long("push_gift_wood"), 0, UImanager::kPointsCeiling);
    iBBong = std::max(0, s->get_int("push_gift_bbong"));
    iAuto = std::max(0, s->get_int("push_gift_auto"));
    iHelper = std::max(0, s->get_int("push_gift_helper"));
    ValueReward();
}

void MessageManager::ValueReward() {
    if (isam == 0 && lwood == 0 && iBBong == 0 && iAuto == 0 && iHelper == 0) return;
    World& w = node().world();
    UImanager* ui = UImanager::Instance;
    // When the panel is already open, a further message only replaces its text.
    if (Node* p = message_panel.resolve(); p && !p->active()) {
        if (ui)
            ui->OpenPanel(p, false);
        else
            p->set_active(true);
    }
    temp.clear();
    auto line = [&](const char* key, int64_t v, bool last) {
        if (v == 0) return;
        temp += ui::text(w, key) + " + " + std::to_string(v);
        if (!last) temp += "\n";
    };
    line("G_Store_Kategorie_1", isam, false);
    line("G_Wood", lwood, false);
    line("G_Bbong_Label", iBBong, false);
    line("G_Auto_Label", iAuto, false);
    line("G_Helper", iHelper, true);
    // Zero amounts add no line, so the last line written may still end in a newline: isam 3 and
    // iAuto 2 make two lines, and the break after the second is dropped here.
    if (!temp.empty() && temp.back() == '\n') temp.pop_back();
    set_text(value_list_label, temp);
    temp.clear();
}

void MessageManager::btn_ok() {
    UImanager* ui = UImanager::Instance;
    // Without a UImanager there is nowhere to pay, so the gift stays waiting in the fields and the
    // save.
    if (!ui) return;
    ui->iSamPoint = add_int(ui->iSamPoint, isam);
    ui->iPoint = std::min(saturating_add(ui->iPoint, lwood), UImanager::kPointsCeiling);
    ui->iBBong = add_int(ui->iBBong, iBBong);
    ui->iAuto = add_int(ui->iAuto, iAuto);
    ui->iHelper = add_int(ui->iHelper, iHelper);
    ui->Update_Label();
    // Zeroed once added, so another press of OK adds nothing.
    isam = 0, lwood = 0, iBBong = 0, iAuto = 0, iHelper = 0;
    // Paid and cleared in one save: the gift is never given twice nor lost.
    if (PrefStore* s = ctx().prefs)
        for (const SaveKeyRule& r : kGiftRules) s->remove(r.key);
    ui->Savefuc();
    if (Node* p = message_panel.resolve(); p && p->active()) ui->btn_Exit(false);
    if (Analytics* a = ctx().analytics) a->event("push_message_received");
}

void build_push_gifts(SceneBuild& b) {
    // Registered before the UI check, so the keys have their rules in a scene without a UI too.
    add_save_key_rules(kGiftRules);
    if (!b.ui) return;
    World& w = b.world;
    auto* p = ui::popup(w, nullptr, "message_panel", kGiftDepth, {.size = {620, 440}, .title = ui::text(w, "UI_Gift")});
    ui::sprite(w, p, "Icon", "icon/gift", {0, 110}, {}, 1)->set_scale(1.3f);
    auto* list = ui::label(w, p, "value_list_label", "", {0, -5},
                           {.size = 28, .color = kInk, .outline = 0, .box = {540, 170}, .min_size = 12, .wrap = true}, 1);
    auto mm = std::make_unique<MessageManager>();
    // The raw pointer stays valid for the button's handler: moving the unique_ptr to the node
    // below does not move the manager.
    MessageManager* m = mm.get();
    p->default_button = ui::button(w, p, "btn_ok", "ui/button_green@220x80", {0, -150}, [m] { m->btn_ok(); },
                                   {.caption = ui::text(w, "UI_Ok")}, 2);
    mm->message_panel = p;
    mm->value_list_label = list;
    w.create("MessageManager")->attach(std::move(mm));
}

void wire_push_gifts(SceneBuild& b) {
    if (!b.ui) return;
    // A gift recorded by a run that ended before OK shows again once the game is loaded.
    module_connections(b.world, "push_gifts") += game_events(b.world).first_frame.connect([] {
        if (MessageManager* m = MessageManager::Instance) m->restore_waiting_gift();
    });
}

}  // namespace tr
