/*
 * Takes gifts from push messages into the save and pays them out when the player presses OK. A
 * message goes from the platform's listener to keep_message, which adds its amounts to the waiting
 * gift and commits them together with the message's receipt. The save is the one true record:
 * MessageManager's fields are only a copy of it, read again after each message and at the first
 * frame, shown by ValueReward and paid by btn_ok. The listener's answer tells the inbox whether
 * the message is finished, so true may be returned only when nothing of it is left to save.
 */
#include "events/push_gifts.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <vector>

#include "core/game_session.h"
#include "core/saturating.h"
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

// The whole text must be one number: "12" gives 12, while "12a", "+5", " 5" and "-3" give nullopt.
// from_chars itself refuses a plus sign and leading spaces and reports a number too big for 64
// bits; the comparison of end with the text's end catches trailing characters.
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

// The receipts of the latest messages kept, so one handed over again after a crash
// (kept, but its file not yet moved) adds nothing. Far more than one look at the inbox
// hands over.
constexpr const char* kTakenKey = "push_gift_taken";
constexpr size_t kTakenKept = 128;

// The waiting gift in the save: added to by each message, cleared by OK.
constexpr SaveKeyRule kGiftRules[] = {
    {"push_gift_sam", SavedAs::Int, 0, kIntMax, 0},
    {"push_gift_wood", SavedAs::Long, 0, double(UImanager::kPointsCeiling), 0},
    {"push_gift_bbong", SavedAs::Int, 0, kIntMax, 0},
    {"push_gift_auto", SavedAs::Int, 0, kIntMax, 0},
    {"push_gift_helper", SavedAs::Int, 0, kIntMax, 0},
    {kTakenKey, SavedAs::Text, 0, double(kTakenKept * 17), 0},
};

// Splits the kept list at its commas, oldest receipt first. Empty parts are dropped, so "a,,b"
// gives a and b, and an empty list gives none.
std::vector<std::string> receipts(PrefStore& s) {
    std::vector<std::string> out;
    const std::string all = s.get_string(kTakenKey, "");
    for (size_t at = 0; at < all.size();) {
        size_t comma = all.find(',', at);
        if (comma == std::string::npos) comma = all.size();
        if (comma > at) out.push_back(all.substr(at, comma - at));
        at = comma + 1;
    }
    return out;
}

}  // namespace

namespace push_gifts {

// Reads the gift with each amount forced into its range, so a negative number in the save counts
// as 0 and cannot take anything from the player later.
Gift waiting_gift(PrefStore& s) {
    return {.sam = std::max(0, s.get_int("push_gift_sam")),
            .wood = std::clamp<int64_t>(s.get_long("push_gift_wood"), 0, UImanager::kPointsCeiling),
            .bbong = std::max(0, s.get_int("push_gift_bbong")),
            .autos = std::max(0, s.get_int("push_gift_auto")),
            .helper = std::max(0, s.get_int("push_gift_helper"))};
}

// Adds one message to the waiting gift at most once per receipt. The checks run from cheap to
// costly, and the save is changed only after the sender, the receipt and the amounts have been
// looked at.
bool keep_message(PrefStore& s, std::string_view sender, const PushMessage& m) {
    log_debug("Received a new message");
    // With no sender configured every message is refused. The answer is still true, because
    // handing the message over again would change nothing.
    if (sender.empty() || m.sender != sender) {
        log_warning("push message from an unknown sender ignored");
        return true;
    }
    std::vector<std::string> taken = receipts(s);
    // A message without a receipt cannot be recognised again, so it skips this check.
    if (!m.receipt.empty() && std::find(taken.begin(), taken.end(), m.receipt) != taken.end()) {
        log_info("push message kept before; not added again");
        return s.flush();  // done once that commit is on the disk
    }
    // This message's amounts are summed apart from the waiting gift, so a message that holds
    // nothing usable leaves the save untouched.
    Gift add;
    for (const auto& [key, value] : m.data) {
        // An amount that cannot be read becomes 0 by itself; the message's other amounts still
        // count.
        auto amount = [&](int64_t max) { return parse_amount(value, max).value_or(0); };
        if (key == "sam") add_saturating(add.sam, amount(kIntMax));
        else if (key == "wood") add_saturating(add.wood, amount(UImanager::kPointsCeiling), UImanager::kPointsCeiling);
        else if (key == "bbong") add_saturating(add.bbong, amount(kIntMax));
        else if (key == "auto") add_saturating(add.autos, amount(kIntMax));
        else if (key == "helper") add_saturating(add.helper, amount(kIntMax));
    }
    if (add.empty()) return true;
    Gift g = waiting_gift(s);
    add_saturating(g.sam, add.sam);
    add_saturating(g.wood, add.wood, UImanager::kPointsCeiling);
    add_saturating(g.bbong, add.bbong);
    add_saturating(g.autos, add.autos);
    add_saturating(g.helper, add.helper);
    s.set_int("push_gift_sam", g.sam);
    s.set_long("push_gift_wood", g.wood);
    s.set_int("push_gift_bbong", g.bbong);
    s.set_int("push_gift_auto", g.autos);
    s.set_int("push_gift_helper", g.helper);
    if (!m.receipt.empty()) {
        taken.push_back(m.receipt);
        // Keeps the newest 128: with 129 in the list, the range to erase is just the first, oldest
        // one.
        if (taken.size() > kTakenKept) taken.erase(taken.begin(), taken.end() - long(kTakenKept));
        std::string joined;
        for (const std::string& r : taken) joined += (joined.empty() ? "" : ",") + r;
        s.set_string(kTakenKey, joined);
    }
    // The gift and its receipt in one commit; until it is on the disk the message
    // stays in the inbox (a later commit, or a later look at the inbox, finishes it).
    if (s.flush()) return true;
    log_error("push gift: the gift could not be saved yet; its message waits in the inbox");
    // The sums and the receipt are already set in the store. When the message comes again its
    // receipt is found, so only the commit is tried again and nothing is added twice.
    return false;
}

}  // namespace push_gifts

namespace {

// One listener for the whole run: the chopping screen's MessageManager when there is
// one, else the gift is only kept in the save for it.
void listen_for_gifts(World& w) {
    Context& c = w.ctx();
    // Without a platform there is no inbox to listen to.
    if (!c.platform) return;
    Context* ctx = &c;
    // Only the Context is captured, not the World, and MessageManager is looked up for each
    // message. So the same listener serves scenes with and without the gift panel.
    c.platform->push().set_listener([ctx](const PushMessage& m) {
        if (MessageManager* mm = MessageManager::Instance) return mm->on_message(m);
        // With no store the gift has nowhere to go, so false leaves the message unfinished.
        if (!ctx->prefs) return false;
        const std::string sender = ctx->settings ? ctx->settings->get_string("push_sender", "") : std::string();
        return push_gifts::keep_message(*ctx->prefs, sender, m);
    });
}

}  // namespace

MessageManager::~MessageManager() {
    // Clears the pointer only if it is still this object's, so the end of an old manager does not
    // unhook a newer one that has taken over in awake.
    if (Instance == this) Instance = nullptr;
}

void MessageManager::awake() {
    Instance = this;
    if (Settings* s = ctx().settings) sender = s->get_string("push_sender", "");
}

void MessageManager::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

// Keeps the gift, then shows the whole sum waiting in the save, not just this message's part. The
// fields are overwritten, not added to, so a repeated message does not raise them. The panel opens
// even when the commit failed; the result still goes back to the inbox.
bool MessageManager::on_message(const PushMessage& m) {
    PrefStore* s = ctx().prefs;
    if (!s) return false;
    const bool kept = push_gifts::keep_message(*s, sender, m);
    const push_gifts::Gift g = push_gifts::waiting_gift(*s);
    isam = g.sam, lwood = g.wood, iBBong = g.bbong, iAuto = g.autos, iHelper = g.helper;
    ValueReward();
    return kept;
}

void MessageManager::restore_waiting_gift() {
    PrefStore* s = ctx().prefs;
    // One key stands for the whole gift, since keep_message writes all five amounts together and
    // btn_ok removes them together.
    if (!s || !s->has("push_gift_sam")) return;
    validate_saved_values(*s);
    const push_gifts::Gift g = push_gifts::waiting_gift(*s);
    isam = g.sam, lwood = g.wood, iBBong = g.bbong, iAuto = g.autos, iHelper = g.helper;
    ValueReward();
}

void MessageManager::ValueReward() {
    if (isam == 0 && lwood == 0 && iBBong == 0 && iAuto == 0 && iHelper == 0) return;
    World& w = node().world();
    UImanager* ui = UImanager::Instance;
    // A panel already open is not opened again; a further message only changes the text below.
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
    // The helper line is the only one without a line break, so when it is missing the text ends in
    // one, which is cut off here.
    if (!temp.empty() && temp.back() == '\n') temp.pop_back();
    set_text(value_list_label, temp);
    temp.clear();
}

// Pays the fields into the game and then empties both them and the save. Without UImanager it
// returns before touching anything, so the gift goes on waiting.
void MessageManager::btn_ok() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    add_saturating(ui->iSamPoint, isam);
    add_saturating(ui->iPoint, lwood, UImanager::kPointsCeiling);
    add_saturating(ui->iBBong, iBBong);
    add_saturating(ui->iAuto, iAuto);
    add_saturating(ui->iHelper, iHelper);
    ui->Update_Label();
    // Emptied at once, so a second press adds nothing.
    isam = 0, lwood = 0, iBBong = 0, iAuto = 0, iHelper = 0;
    // Paid and cleared in one save: the gift is never given twice nor lost.
    if (PrefStore* s = ctx().prefs)
        for (const SaveKeyRule& r : kGiftRules)
            if (r.key != kTakenKey) s->remove(r.key);
    ui->Savefuc();
    if (Node* p = message_panel.resolve(); p && p->active()) ui->btn_Exit(false);
    // The receipts stay in the save on purpose: a message handed over again after its gift was
    // paid must still be recognised.
    if (Analytics* a = ctx().analytics) a->event("push_message_received");
}

void build_push_gifts(SceneBuild& b) {
    // The save rules and the listener are set up even without a UI; only the panel and its manager
    // depend on one.
    add_save_key_rules(kGiftRules);
    listen_for_gifts(b.world);
    if (!b.ui) return;
    World& w = b.world;
    auto* p = ui::popup(w, nullptr, "message_panel", kGiftDepth, {.size = {620, 440}, .title = ui::text(w, "UI_Gift")});
    ui::sprite(w, p, "Icon", "icon/gift", {0, 110}, {}, 1)->set_scale(1.3f);
    auto* list = ui::label(w, p, "value_list_label", "", {0, -5},
                           {.size = 28, .color = kInk, .outline = 0, .box = {540, 170}, .min_size = 12, .wrap = true}, 1);
    auto mm = std::make_unique<MessageManager>();
    // Taken before mm is moved into its node; the button's handler goes on using this pointer.
    MessageManager* m = mm.get();
    p->default_button = ui::button(w, p, "btn_ok", "ui/button_green@220x80", {0, -150}, [m] { m->btn_ok(); },
                                   {.caption = ui::text(w, "UI_Ok")}, 2);
    mm->message_panel = p;
    mm->value_list_label = list;
    w.create("MessageManager")->attach(std::move(mm));
}

void build_push_gift_keeper(SceneBuild& b) {
    // No panel and no MessageManager here, so the listener takes its other path and only writes
    // the gift to the save.
    add_save_key_rules(kGiftRules);
    listen_for_gifts(b.world);
}

void wire_push_gifts(SceneBuild& b) {
    if (!b.ui) return;
    // A gift recorded by a run that ended before OK shows again once the game is loaded.
    module_connections(b.world, "push_gifts") += game_events(b.world).first_frame.connect([] {
        if (MessageManager* m = MessageManager::Instance) m->restore_waiting_gift();
    });
}

}  // namespace tr
