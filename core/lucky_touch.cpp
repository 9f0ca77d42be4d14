/*
 * Runs bonus bubbles that open on an event and either pay a tap or close unpaid when time runs
 * out. build_lucky_touches makes three hidden bubbles and stores them in touchEvent;
 * wire_lucky_touches lets an event pick a slot and a prize kind, then calls Open_Panel. The ring
 * routine and the tap handler both end in Close_Panel, which resets the state. eventType carries
 * the prize kind, so it must be set before opening and read before closing.
 */
#include "core/lucky_touch.h"

#include <memory>
#include <string>

#include "core/game_session.h"
#include "core/saturating.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

// In the open sky and grass either side of the tree, relative to the trees' root
// (their foot line): clear of the trunk and crown, where chops land, and of the
// lumberjack, so a bubble never takes a tap meant for the tree. The widest crown (the
// level-30 tree, 440 wide) reaches 196 either side of the root; a bubble is 110 wide.
constexpr Vec2 kSlots[3] = {{265, 460}, {-430, 470}, {265, 250}};
constexpr int kBubbleDepth = 6;

void set_count_text(const Handle<Label>& h, int n) {
    if (Label* l = h.resolve()) l->set_text(std::to_string(n));
}

}  // namespace

// The upper bound of range is exclusive: range(1, 4) gives 1 to 3 Sam, range(1, 3) gives 1 or 2
// tickets. Without a random source the prize is one item.
void Cs_TouchEvent::SetItem() {
    Random* rnd = ctx().random;
    if (eventType == EventType::Sam) {
        set_shown(sprSam, true);
        set_shown(sprTicket, false);
        inItemCount = rnd ? rnd->range(1, 4) : 1;
    } else if (eventType == EventType::Ticket) {
        set_shown(sprTicket, true);
        set_shown(sprSam, false);
        inItemCount = rnd ? rnd->range(1, 3) : 1;
    }
}

void Cs_TouchEvent::Open_Panel() {
    SetItem();
    if (Label* l = lbItemCount.resolve()) l->set_text("\xC3\x97" + std::to_string(inItemCount));  // "×2"
    if (Sprite* r = sprTimer.resolve()) r->set_fill(1);
    inTime = int(kOpenSeconds);
    // Set before the tween plays: if the bubble reopens while still shrinking, the closing
    // callback left on twScale finds blOpen true and leaves the node active.
    blOpen = true;
    node().set_active(true);
    if (twScale) twScale->play_forward();
    if (twBtnScale) twBtnScale->set_enabled(true);
    if (twRotation) twRotation->set_enabled(true);
    stop_routine(label_routine_);
    stop_routine(ring_routine_);
    label_routine_ = start_routine(count_down());
    ring_routine_ = start_routine(drain_ring());
}

// Lowers inTime before showing it, so from 6 the label reads 5 first and reaches 0 about five
// seconds later. It drives only the text; drain_ring decides when the bubble closes.
Routine Cs_TouchEvent::count_down() {
    for (;;) {
        if (inTime <= 0) co_return;
        --inTime;
        set_count_text(lbTimer, inTime);
        co_await wait_seconds(1);
    }
}

// Takes each frame's share of kOpenSeconds off the fill: a frame of 0.06 s removes 0.01, so a full
// ring lasts about 100 such frames, or six seconds. If the ring no longer resolves, the bubble
// closes instead of staying open without a timer.
Routine Cs_TouchEvent::drain_ring() {
    for (;;) {
        Sprite* ring = sprTimer.resolve();
        if (!ring || ring->fill() <= 0) {
            ring_routine_ = 0;  // this routine ends by itself: closing must not stop it
            Close_Panel();
            co_return;
        }
        ring->set_fill(ring->fill() - world().time().smooth_delta / kOpenSeconds);
        co_await next_frame();
    }
}

void Cs_TouchEvent::Close_Panel() {
    blOpen = false;
    if (twScale) {
        // The bubble shrinks away and switches off once it is gone.
        NodeHandle self = node().handle();
        // Captures a handle instead of this, because the node may be destroyed before the tween
        // ends; the component is looked up again for the same reason.
        twScale->on_finished = [self] {
            Node* n = self.resolve();
            if (!n) return;
            auto* t = n->get<Cs_TouchEvent>();
            if (t && !t->blOpen) n->set_active(false);
        };
        twScale->play_reverse();
    } else {
        node().set_active(false);
    }
    // Cleared at once, while the bubble may still be shrinking, so a tap in that time has no prize
    // left to pay.
    eventType = EventType::none;
    if (twBtnScale) twBtnScale->set_enabled(false);
    if (twRotation) twRotation->set_enabled(false);
    inTime = 0;
    if (Sprite* r = sprTimer.resolve()) r->set_fill(0);
    stop_routine(label_routine_);
    stop_routine(ring_routine_);
    label_routine_ = ring_routine_ = 0;
}

// Pays, saves and logs first, since Close_Panel clears the eventType that selects the prize. The
// interstitial is requested last, after the bubble's routines have been stopped.
void Cs_TouchEvent::Btn_Get() {
    UImanager* ui = UImanager::Instance;
    PrefBatch batch(ctx().prefs);  // what the bubble pays, in one commit
    if (eventType == EventType::Sam) {
        if (ui) ui->Increse_iSam(inItemCount);
        stFirebaseLog = "get_sam_";
    } else if (eventType == EventType::Ticket) {
        if (ui) add_saturating(ui->Buy_Ticket_Count, inItemCount);
        stFirebaseLog = "get_ticket";
    }
    // What was collected is on disk before anything else happens (an advertisement,
    // a crash): a prize is paid once.
    if (ui && eventType != EventType::none) ui->Savefuc();
    if (!batch.commit()) log_warning("lucky touch: the prize could not be written yet; the next save retries");
    if (Analytics* a = ctx().analytics) a->event(stFirebaseLog + std::to_string(inItemCount));
    Close_Panel();

    Context& c = ctx();
    int no_ads = 0;
    if (c.prefs) no_ads = c.plain ? migrate_int(*c.plain, *c.prefs, "no_ads", 0) : c.prefs->get_int("no_ads", 0);
    if (no_ads != 1) game_events(world()).interstitial_wanted.emit("lucky_touch");
}

// --- Scene module ------------------------------------------------------------------------------

void build_lucky_touches(SceneBuild& b) {
    World& w = b.world;
    UImanager* ui = b.ui;
    Node* root = w.find("EnemyRoot");
    if (!ui || !root) return;
    for (size_t i = 0; i < 3; ++i) {
        auto touch = std::make_unique<Cs_TouchEvent>();
        Cs_TouchEvent* t = touch.get();
        auto* bubble = ui::button(w, root, "touchEvent" + std::to_string(i), "ui/lucky_bubble", kSlots[i],
                                  nullptr, {}, kBubbleDepth);
        // The raw pointer stays valid after the move below, because moving the unique_ptr into the
        // bubble hands over ownership without relocating the object.
        bubble->on_click = [t] { t->Btn_Get(); };
        auto* ring = ui::sprite(w, bubble, "sprTimer", "ui/lucky_ring", {0, 0}, {}, 1);
        ring->fill_kind = FillKind::Radial;
        ring->set_fill(0);
        Node* icons = w.create("Icons", bubble);
        t->sprSam = ui::sprite(w, icons, "sprSam", "icon/sam", {0, 10}, {}, 2);
        t->sprTicket = ui::sprite(w, icons, "sprTicket", "icon/ticket", {0, 10}, {}, 2);
        t->lbItemCount = ui::label(w, bubble, "lbItemCount", "", {0, -28}, {.size = 24, .outline = 2}, 3);
        // The seconds left on a badge of their own, readable over sky and cloud.
        auto* badge = ui::sprite(w, bubble, "TimerBadge", "ui/badge", {40, 40}, {}, 3);
        t->lbTimer = ui::label(w, badge, "lbTimer", "", {0, 1}, {.size = 20, .outline = 1.5f}, 4);
        t->sprTimer = ring;
        t->twScale = play_tween(bubble, {.kind = TweenKind::Scale, .from = {0, 0, 1}, .to = {1, 1, 1},
                                         .seconds = 0.25f, .ease = Ease::BackOut},
                                false);
        // Pulses the icon holder and not the bubble, whose scale belongs to twScale; two scale
        // tweens on one node would overwrite each other.
        t->twBtnScale = play_tween(icons, {.kind = TweenKind::Scale, .from = {1, 1, 1}, .to = {1.12f, 1.12f, 1},
                                           .seconds = 0.5f, .style = TweenStyle::PingPong},
                                   false);
        t->twRotation = play_tween(ring, {.kind = TweenKind::Rotation, .from = {0, 0, -8}, .to = {0, 0, 8},
                                          .seconds = 0.8f, .style = TweenStyle::PingPong},
                                   false);
        bubble->set_scale(0);
        bubble->attach(std::move(touch));
        bubble->set_active(false);
        ui->touchEvent[i] = bubble;
    }
}

void wire_lucky_touches(SceneBuild& b) {
    UImanager* ui = b.ui;
    if (!ui) return;
    module_connections(b.world, "lucky_touches") +=
        game_events(b.world).lucky_touch_opened.connect([ui](int slot, int kind) {
            if (slot < 0 || slot > 2) return;
            Node* n = ui->touchEvent[size_t(slot)].resolve();
            auto* t = n ? n->get<Cs_TouchEvent>() : nullptr;
            // An open bubble ignores the event and keeps its prize and remaining time; a shrinking
            // one already has blOpen false and can be reopened.
            if (!t || t->blOpen) return;
            t->eventType = static_cast<Cs_TouchEvent::EventType>(kind);
            t->Open_Panel();
        });
}

}  // namespace tr
