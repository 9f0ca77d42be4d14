/*
 * Runs the prize wheel: spins paid by a ticket or a video, the prize's payment, and the timers
 * that give tickets and video spins back. Btn_Roll works out the stopping angle and writes the
 * prize down before the wheel moves; Rolling only plays the motion to that angle, then the result
 * panel opens and Reward pays. The written prize is the proof of the debt: Reward and pay_pending
 * pay from it and remove it, so a prize left by an earlier run is paid once. currentResult_Type at
 * 0 or above means a prize is open and blocks a new spin. Rest times are stored as start times and
 * measured against the clock, so they also run while the game is closed.
 */
#include "events/roulette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/game_session.h"
#include "core/saturating.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace tr {

namespace roulette {

namespace {

// The segments by the wheel's angle (bounds inclusive), clockwise from the pointer.
struct Segment {
    // Between one segment's end and the next one's start lies a gap of two degrees, where the
    // wheel would stand on a border.
    float from, to;
    Prize prize;
};
// Each prize is its kind and its count: {0, 10} is ten of kind 0. The first segment reaches below
// 0, but angles are normalized to 0..360 before the lookup, so only its part from 0 to 21 is met
// directly.
constexpr Segment kSegments[] = {
    {-22, 21, {2, 1}},   {23, 66, {0, 10}},   {68, 111, {1, 1}},  {113, 156, {2, 3}},
    {158, 201, {0, 1}},  {203, 246, {1, 5}},  {248, 291, {2, 10}}, {293, 336, {0, 3}},
};

// Returns nullptr for an angle in a gap; prize_at then moves on until a segment is hit.
const Segment* segment_at(float a) {
    for (const Segment& s : kSegments)
        if (a >= s.from && a <= s.to) return &s;
    return nullptr;
}

}  // namespace

// Brings an angle into 0 up to, but not including, 360: -330 gives 30, and 360 gives 0. An angle
// that is not finite becomes 0.
float normalize_angle(float a) {
    if (!std::isfinite(a)) return 0;
    float r = std::fmod(a, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative remainder plus 360 can round to exactly 360, which would lie outside the
    // range.
    if (r >= 360.f) r -= 360.f;
    return r;
}

// Finds the prize for an angle, stepping forward a degree at a time out of a gap, and reports the
// angle it ended on. 22.5 lies between two segments, becomes 23.5 and gives {0, 10}; 350 takes ten
// steps to 0 and gives {2, 1}.
Prize prize_at(float angle, float* settled) {
    float a = normalize_angle(angle);
    // At most 26 steps: the widest gap runs from just past 336 round to 0.
    for (int i = 0; i < 400; ++i) {
        if (const Segment* s = segment_at(a)) {
            if (settled) *settled = a;
            return s->prize;
        }
        a = normalize_angle(a + 1.f);
    }
    if (settled) *settled = 0;
    return kSegments[0].prize;
}

// Any kind other than 0 and 1 gets the third picture, so a bad kind still yields a valid name.
const char* prize_sprite(int type) {
    switch (type) {
        case 0: return "Skill_BBong";
        case 1: return "Skill_Auto";
        default: return "Skill_Helper";
    }
}

// The wheel turns at v0 for keep seconds, then slows evenly by brake per second. With keep 2, v0
// 300 and brake 100 it runs 2 + 3 = 5 seconds. A brake of 0 or less leaves out the slowing part.
float spin_duration(float keep, float v0, float brake) { return keep + (brake > 0 ? v0 / brake : 0); }

// The full turn in degrees. With the same numbers it is 600 at full speed and 90000 / 200 = 450
// while braking, 1050 in all. From angle 0 the wheel would stop at -1050, which is 30.
float spin_total(float keep, float v0, float brake) {
    return v0 * keep + (brake > 0 ? v0 * v0 / (2 * brake) : 0);
}

// The degrees covered after t seconds. It must agree with spin_total at the end, since the prize
// is chosen from that total. With the numbers above, t = 4 gives 600 + 600 - 200 = 1000.
float spin_distance(float t, float keep, float v0, float brake) {
    if (t <= 0) return 0;
    if (t <= keep) return v0 * t;
    // The braking time is capped at the moment the wheel stands still; past it the formula would
    // run backwards.
    const float b = std::min(t - keep, brake > 0 ? v0 / brake : 0.f);
    return v0 * keep + v0 * b - 0.5f * brake * b * b;
}

}  // namespace roulette

namespace {

constexpr const char* kTicketKey = "Roulette_Ticket";
constexpr const char* kAdDelayKey = "Roulette_Ad_Delay";
constexpr const char* kTicketDelayKey = "Roulette_Ticket_Delay";
// A decided prize not paid yet: its kind and its units (doubled once a video doubled it).
constexpr const char* kPendingTypeKey = "Roulette_Pending_Type";
constexpr const char* kPendingCountKey = "Roulette_Pending_Count";
constexpr float kSettleSeconds = 0.25f;  // the wheel eases back onto a segment it stopped beside

Cs_Roulette* g_instance = nullptr;

void log_event(Context& c, const std::string& name) {
    if (c.analytics) c.analytics->event(name);
}

void set_shown(const Handle<Node>& h, bool on) {
    if (Node* n = h.resolve()) n->set_active(on);
}

// A disabled button is also drawn at half opacity, so it looks as dead as it is.
void button_on(const Handle<Button>& h, bool on) {
    if (Button* b = h.resolve()) {
        b->enabled = on;
        b->color.a = on ? 1.f : 0.5f;
    }
}

}  // namespace

// Falls back to a search by node name when awake has not set the pointer yet. May return nullptr,
// after logging it.
Cs_Roulette* Cs_Roulette::Instance(World& world) {
    if (!g_instance) {
        if (Node* n = world.find("Cs_Roulette")) g_instance = n->get<Cs_Roulette>();
        if (!g_instance) log_error("_instance == null");
    }
    return g_instance;
}

void Cs_Roulette::awake() {
    // The first instance keeps the place; a second one does not replace it.
    if (!g_instance) g_instance = this;
}

Cs_Roulette::~Cs_Roulette() {
    if (g_instance == this) g_instance = nullptr;
}

void Cs_Roulette::start() {
    Context& c = ctx();
    // A save without a ticket count starts with the full number. With a plain store present, the
    // value is read through migrate_int.
    if (c.prefs)
        inRoulette_Ticket = c.plain ? migrate_int(*c.plain, *c.prefs, kTicketKey, roulette::kMaxTickets)
                                    : c.prefs->get_int(kTicketKey, roulette::kMaxTickets);
    // A count outside the range is pulled back before the label, the timers and the signal use it.
    inRoulette_Ticket = std::clamp(inRoulette_Ticket, 0, roulette::kMaxTickets);
    refresh_ticket_label();
    // Takes up the rests that were running when the game last closed; it may also add tickets
    // earned meanwhile, so the signal is set after it.
    Set_Delay();
    Set_Signal();
}

// --- Stored times -----------------------------------------------------------------------------

void Cs_Roulette::store_now(const char* key) {
    Context& c = ctx();
    if (!c.prefs || !c.clock) return;
    // Milliseconds since 1970 turned into ticks, the unit pack_local_date takes.
    const int64_t ticks = c.clock->now_unix_ms() * (kTicksPerSecond / 1000) + kUnixEpochTicks;
    c.prefs->set_string(key, std::to_string(pack_local_date(ticks)));
}

// Gives the whole seconds since the time stored under key. False means no usable time: no store,
// no clock, an empty text or one that does not parse. The seconds are negative when the clock now
// stands before the stored time, and the callers must deal with that.
bool Cs_Roulette::stored_seconds(const char* key, int64_t& elapsed) {
    Context& c = ctx();
    if (!c.prefs || !c.clock) return false;
    const std::string text = c.plain ? migrate_string(*c.plain, *c.prefs, key, "") : c.prefs->get_string(key, "");
    if (text.empty()) return false;
    const int64_t packed = parse_packed_date(text);
    if (packed == 0) return false;  // not a time the game writes
    const LocalDateTime then = unpack_date(packed, xNetworkTime::utc_offset(c));
    elapsed = to_seconds(c.clock->local_now()) - to_seconds(then);
    return true;
}

// --- Panel and buttons ----------------------------------------------------------------------

void Cs_Roulette::set_wheel_angle(float a) {
    angle_ = roulette::normalize_angle(a);
    if (Node* w = tfWheel.resolve()) w->rotation.z = angle_;
}

// Opens the wheel's panel, closing another dialog first. A panel already open is left alone.
void Cs_Roulette::OpenPanel() {
    UImanager* ui = UImanager::Instance;
    Node* panel = goPnRoulette.resolve();
    if (!ui || !panel || panel->active()) return;
    if (ui->newDialog) ui->btn_Exit(true);
    // The wheel goes back to 0 only when no spin runs and no prize is open; otherwise it would
    // leave the angle its prize was read from.
    if (!blRolling && currentResult_Type < 0) set_wheel_angle(0);
    ui->OpenPanel(panel, false);
    log_event(ctx(), "btn_open_roulette_panel");
}

void Cs_Roulette::Btn_Roll_Ticket() { Btn_Roll(true); }

void Cs_Roulette::Btn_Roll_Ad_Request() {
    // Refuses under the same conditions as a spin, so no video is requested for a spin that could
    // not start.
    if (!blAdPossible || blRolling || currentResult_Type >= 0) return;
    game_events(world()).ad_requested.emit("Btn_Roll_Roulette_Ad", -1);
}

void Cs_Roulette::set_buttons(bool on) {
    button_on(Btn_Exit, on);
    button_on(Btn_Roll_Ad, on);
    button_on(Btn_Roll_Ticket_Obj, on);
}

// Index 0 is the video spin and 1 the ticket spin; anything else is ignored.
void Cs_Roulette::cover(int index, bool on) {
    if (index < 0 || index > 1) return;
    set_shown(goBtnRoll_Collider[size_t(index)], on);
    // The blocker says why; the button's own caption and icon go from under it.
    if (Button* b = (index == 0 ? Btn_Roll_Ad : Btn_Roll_Ticket_Obj).resolve())
        for (const char* part : {"Label", "Icon"})
            if (Node* n = b->find(part)) n->set_active(!on);
}

void Cs_Roulette::refresh_ticket_label() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "(%d/%d)", inRoulette_Ticket, roulette::kMaxTickets);
    set_text(lbTicket_Count, buf);
    // The ticket spin is covered while there is no ticket to spend.
    cover(1, inRoulette_Ticket <= 0);
}

void Cs_Roulette::Set_Signal() {
    // The signal is lit while at least one kind of spin can be had.
    set_shown(goSignal, blAdPossible || inRoulette_Ticket > 0);
}

// --- The spin ------------------------------------------------------------------------------------

bool Cs_Roulette::record_prize(const roulette::Prize& p) {
    // Writes the prize down and commits it. The commit also takes along what Btn_Roll set just
    // before, the spent ticket or the video's rest. If it fails, the keys still stand in the
    // store, so Reward finds them in this run.
    PrefStore* s = ctx().prefs;
    if (!s) return false;
    s->set_int(kPendingTypeKey, p.type);
    s->set_int(kPendingCountKey, p.count);
    if (s->flush()) return true;
    log_warning("roulette: the decided prize could not be written; it is paid when its panel closes");
    return false;
}

// Starts a spin. Its order matters: the cost is set first, then the outcome is fixed and written
// in the same commit, and only then does the wheel turn. Quitting during the spin therefore
// neither returns the ticket nor changes the prize.
void Cs_Roulette::Btn_Roll(bool ticket) {
    if (blRolling || currentResult_Type >= 0) return;  // one spin at a time, and a prize waits
    Context& c = ctx();
    if (ticket) {
        if (inRoulette_Ticket <= 0) return;
    }
    flCurrentSpeed = flinitSpeed;
    // This random holding time is the only chance in the spin; the stopping angle and the prize
    // follow from it. Without a random source the shortest time is used.
    flCurrentTime = c.random ? c.random->range(flKeepSpeedTimeMin, flKeepSpeedTimeMax) : flKeepSpeedTimeMin;
    blRolling = true;
    if (!ticket) {
        blAdPossible = false;
        Set_Signal();
        store_now(kAdDelayKey);
        Delay(0, roulette::kAdRest);
    } else {
        --inRoulette_Ticket;
        Set_Signal();
        refresh_ticket_label();
        if (c.prefs) c.prefs->set_int(kTicketKey, inRoulette_Ticket);
        // The period starts with the first ticket spent. Spending another while it runs does not
        // start it over, so the progress towards the next ticket is kept.
        if (!blTicket_Timer) {
            store_now(kTicketDelayKey);
            blTicket_Timer = true;
            Delay(1, roulette::kTicketPeriod);
        }
        log_event(c, "btn_roll_roulette_ticket");
    }
    // Where the wheel will stop is known now: the prize is written down with the spin's cost.
    start_angle_ = angle_;
    elapsed_ = 0;
    // The wheel turns towards smaller angles, so the whole distance is taken off the starting
    // angle.
    const float stop = roulette::normalize_angle(start_angle_ - roulette::spin_total(flCurrentTime, flinitSpeed, flBreakSpeed));
    const roulette::Prize p = roulette::prize_at(stop, &settled_);
    // From here until Reward resets it, the kind also keeps Btn_Roll and pay_pending from running.
    currentResult_Type = p.type;
    currentResult_Count = p.count;
    record_prize(p);
    if (rolling_) stop_routine(rolling_);
    rolling_ = start_routine(Rolling());
}

// Plays the spin frame by frame. The angle is computed from the total time passed, not added up
// per frame, so the frame rate does not change where the wheel stops. The panel's buttons stay off
// until Reward.
Routine Cs_Roulette::Rolling() {
    set_buttons(false);
    co_await next_frame();
    // Copied first, because the loop overwrites flCurrentTime with the holding time still left.
    const float keep = flCurrentTime, v0 = flinitSpeed, brake = flBreakSpeed;
    const float duration = roulette::spin_duration(keep, v0, brake);
    while (blRolling) {
        elapsed_ += world().time().delta;
        flCurrentTime = std::max(0.f, keep - elapsed_);
        flCurrentSpeed = elapsed_ <= keep ? v0 : std::max(0.f, v0 - brake * (elapsed_ - keep));
        if (elapsed_ >= duration) {
            // A long last frame may overshoot the end; the time is cut to the exact duration so
            // the wheel stops at the planned distance.
            elapsed_ = duration;
            flCurrentSpeed = 0;
            blRolling = false;
        }
        // Clockwise: the angle falls by the distance covered so far.
        set_wheel_angle(start_angle_ - roulette::spin_distance(elapsed_, keep, v0, brake));
        if (blRolling) co_await next_frame();
    }
    // Stopped on a border (or past the last segment): it eases on to the segment it reads.
    const float stopped = angle_;
    float back = settled_ - stopped;
    if (back < 0) back += 360.f;
    if (back > 0.001f) {
        for (float t = 0; t < kSettleSeconds;) {
            co_await next_frame();
            t += world().time().delta;
            const float k = std::min(1.f, t / kSettleSeconds);
            // Moves fast at first and slows to a stop: halfway through the time, 1 - 0.25 = 75% of
            // the way is done.
            set_wheel_angle(stopped + back * (1 - (1 - k) * (1 - k)));
        }
    }
    set_wheel_angle(settled_);
    // Cleared before the reward, so Btn_Roll does not later try to stop a routine that has ended.
    rolling_ = 0;
    Reward_Roulette();
}

void Cs_Roulette::Reward_Roulette() {
    // The prize decided at the spin's start is the one the wheel's angle reads now.
    roulette::Prize p{currentResult_Type, currentResult_Count};
    // The angle is read only if no prize was decided.
    if (p.type < 0) p = roulette::prize_at(angle_);
    OpenResult(p.type, p.count);
}

// Shows the prize and keeps it as the current result. Nothing is paid yet; that is Reward's part.
void Cs_Roulette::OpenResult(int type, int value) {
    if (Sprite* s = sprResult.resolve()) s->set_sprite(roulette::prize_sprite(type));
    set_text(lbRsult_Count, "x" + std::to_string(value));
    currentResult_Type = type;
    currentResult_Count = value;
    if (UImanager* ui = UImanager::Instance)
        if (Node* p = goPnResult.resolve()) ui->OpenPanel(p, false);
    log_event(ctx(), "roulette_reward_" + std::to_string(type) + "_" + std::to_string(value));
}

void Cs_Roulette::Double_Reward() {
    // Only marks the prize as doubled; Reward does the paying.
    blDouble_Reward = true;
    PrefStore* s = ctx().prefs;
    // The doubled amount is what stays written down until it is paid.
    if (s && currentResult_Type >= 0 && s->get_int(kPendingTypeKey, -1) == currentResult_Type) {
        // Computed from the single count, so a second call writes the same number again: a prize
        // of 3 stays at 6.
        s->set_int(kPendingCountKey, currentResult_Count * 2);
        s->flush();
    }
}

namespace {

// A kind outside 0 to 2 pays nothing.
void pay_units(UImanager& ui, int type, int n) {
    switch (type) {
        case 0: ui.Mng_BBong(true, n); break;
        case 1: ui.Mng_Auto(true, n); break;
        case 2: ui.Mng_Helper(true, n); break;
        default: break;
    }
}

}  // namespace

// Pays the open prize, then makes the wheel ready for the next spin whether or not anything was
// paid. Without UImanager the written record is left in place, where pay_pending can still find
// it.
void Cs_Roulette::Reward() {
    UImanager* ui = UImanager::Instance;
    PrefStore* s = ctx().prefs;
    if (ui && currentResult_Type >= 0 && currentResult_Count > 0) {
        int n = currentResult_Count * (blDouble_Reward ? 2 : 1);
        bool owed = true;
        if (s) {
            // Paid only while it stands written down: a second close pays nothing.
            owed = s->get_int(kPendingTypeKey, -1) == currentResult_Type;
            // The written count already holds a doubling, so the larger number is taken and not
            // doubled again. For a doubled 3, both are 6.
            if (owed) n = std::max(n, s->get_int(kPendingCountKey, 0));
            s->remove(kPendingTypeKey);
            s->remove(kPendingCountKey);
        }
        if (owed) {
            pay_units(*ui, currentResult_Type, n);  // commits with the record's removal
            ui->Savefuc();
        }
    }
    // Below 0 means no open prize, which lets Btn_Roll start again.
    currentResult_Type = -1;
    currentResult_Count = -1;
    set_buttons(true);
    blDouble_Reward = false;
}

// Pays a prize that an earlier run decided but did not pay. The written count includes a doubling,
// so it is paid as it stands.
void Cs_Roulette::pay_pending() {
    if (blRolling || currentResult_Type >= 0) return;  // this run's own spin pays itself
    UImanager* ui = UImanager::Instance;
    PrefStore* s = ctx().prefs;
    if (!ui || !s) return;
    const int type = s->get_int(kPendingTypeKey, -1), n = s->get_int(kPendingCountKey, 0);
    if (type < 0) return;
    // Removed before the check of kind and count, so a record that cannot be paid is dropped
    // instead of coming back at each start.
    s->remove(kPendingTypeKey);
    s->remove(kPendingCountKey);
    if (type <= 2 && n > 0) {
        log_warning("roulette: a prize of " + std::to_string(n) + " (kind " + std::to_string(type) +
                    ") was decided but not paid; paying it now");
        pay_units(*ui, type, n);
    }
    ui->Savefuc();
}

// --- Tickets and rests -----------------------------------------------------------------------

int Cs_Roulette::Check_Delay(int index) {
    // Returns the seconds left of a rest, 0 when there is none. Index 0, the video, only reads.
    // Index 1, the tickets, may also start a period, give tickets and set blTicket_Timer, so
    // calling it is not free of effects.
    if (index == 0) {
        int64_t elapsed = 0;
        if (!stored_seconds(kAdDelayKey, elapsed)) return 0;
        // A start ahead of the clock (the clock was set back) ends the rest.
        if (elapsed < 0 || elapsed >= roulette::kAdRest) return 0;
        return int(roulette::kAdRest - elapsed);
    }
    if (index != 1) return 0;
    // With all tickets in hand no period runs, whatever start time is still stored.
    if (inRoulette_Ticket > roulette::kMaxTickets - 1) return 0;
    int64_t elapsed = 0;
    if (!stored_seconds(kTicketDelayKey, elapsed)) {
        if (at_start_) log_debug("Load Roulette Time Count == 0");
        // Tickets short with no period running (a save from elsewhere): one starts now.
        store_now(kTicketDelayKey);
        if (PrefStore* s = ctx().prefs) s->flush_async();
        blTicket_Timer = true;
        return roulette::kTicketPeriod;
    }
    if (at_start_) log_debug("Load Roulette Time Count != 0");
    if (elapsed < 0) {
        // The clock went back past the period's start: the period starts again now.
        store_now(kTicketDelayKey);
        // The time already waited is lost, but the wait is never longer than one full period.
        if (PrefStore* s = ctx().prefs) s->flush_async();
        elapsed = 0;
    }
    if (elapsed < roulette::kTicketPeriod) {
        blTicket_Timer = true;
        if (inRoulette_Ticket <= 0) cover(1, true);
        return int(roulette::kTicketPeriod - elapsed);
    }
    // One or more whole periods have passed, usually while the game was closed.
    Give_Ticket(elapsed);
    if (inRoulette_Ticket > roulette::kMaxTickets - 1) return 0;
    blTicket_Timer = true;
    // What is left of the period now under way (its start moved on by the periods paid).
    return int(roulette::kTicketPeriod - elapsed % roulette::kTicketPeriod);
}

// Gives one ticket for each whole period in lastTime, up to the maximum, and moves the stored
// start on by the periods paid.
void Cs_Roulette::Give_Ticket(int64_t lastTime) {
    const int periods = int(std::clamp<int64_t>(lastTime / roulette::kTicketPeriod, 0, roulette::kMaxTickets));
    if (periods <= 0) return;
    inRoulette_Ticket = std::min(roulette::kMaxTickets, saturating_add(inRoulette_Ticket, periods));
    Context& c = ctx();
    if (c.prefs) {
        c.prefs->set_int(kTicketKey, inRoulette_Ticket);
        // The paid periods leave the stored start, so no later reading pays them again.
        int64_t elapsed = 0;
        // With the tickets full the start no longer matters, so it is left as it is.
        if (inRoulette_Ticket < roulette::kMaxTickets && c.clock && stored_seconds(kTicketDelayKey, elapsed)) {
            // Were a period 100 seconds long, 250 elapsed would pay two tickets and put the start
            // 50 seconds back from now. The 50 already waited count towards the next ticket, which
            // agrees with the remainder Check_Delay returns.
            const int64_t start_ms = c.clock->now_unix_ms() - (elapsed - int64_t(periods) * roulette::kTicketPeriod) * 1000;
            const int64_t ticks = start_ms * (kTicksPerSecond / 1000) + kUnixEpochTicks;
            c.prefs->set_string(kTicketDelayKey, std::to_string(pack_local_date(ticks)));
        }
        c.prefs->flush_async();
    }
    refresh_ticket_label();
    Set_Signal();
}

void Cs_Roulette::Set_Delay() {
    at_start_ = true;  // the start's readings are logged, not the countdown's every second
    for (int i = 0; i < 2; ++i)
        if (const int t = Check_Delay(i); t != 0) {
            log_debug("roulette rest " + std::to_string(i) + ": " + std::to_string(t));
            Delay(i, t);
        }
    at_start_ = false;
}

// Starts or restarts the countdown of one rest. For the video it also covers the button and marks
// the spin as not possible; for the tickets it only shows the timer.
void Cs_Roulette::Delay(int index, int time) {
    if (index == 1) {
        set_shown(lbTimer_Ticket, true);
    } else if (index == 0) {
        cover(0, true);
        blAdPossible = false;
    } else {
        return;
    }
    // Stops the old countdown first, so two of them do not run side by side and each give a
    // ticket.
    if (timers_[size_t(index)]) stop_routine(timers_[size_t(index)]);
    timers_[size_t(index)] = start_routine(CrtDelay(index, time));
}

// Shows the time left each second and, at the end, gives what the rest was for. The time is read
// from the clock again on each pass, so a pause or a changed clock corrects itself.
Routine Cs_Roulette::CrtDelay(int index, int time) {
    char buf[48];
    while (time >= 1) {
        if (index == 1) {
            if (!blTicket_Timer) {
                timers_[1] = 0;
                co_return;
            }
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", time / 3600, time / 60 % 60, time % 60);
            set_text(lbTimer_Ticket, buf);
            // The seconds left are read now but shown after the wait, so one is taken off in
            // advance.
            time = Check_Delay(1) - 1;
        } else {
            std::snprintf(buf, sizeof buf, "%02d:%02d", time / 60, time % 60);
            set_text(lbTimer_Ad, buf);
            time = Check_Delay(0) - 1;
        }
        co_await wait_seconds(1.f);
    }
    // Cleared before Delay is called below; otherwise Delay would stop the very routine that is
    // calling it.
    timers_[size_t(index)] = 0;
    if (index == 1) {
        blTicket_Timer = false;
        if (inRoulette_Ticket < roulette::kMaxTickets) {
            add_saturating(inRoulette_Ticket, 1);
            if (inRoulette_Ticket < roulette::kMaxTickets) {
                // Still short of tickets, so the next period begins at once, with a start time of
                // its own.
                store_now(kTicketDelayKey);
                blTicket_Timer = true;
                Delay(1, roulette::kTicketPeriod);
            }
        }
        // The timer is hidden only when no further ticket is to be waited for.
        if (inRoulette_Ticket >= roulette::kMaxTickets) set_shown(lbTimer_Ticket, false);
        Set_Signal();
        if (PrefStore* s = ctx().prefs) {
            s->set_int(kTicketKey, inRoulette_Ticket);
            s->flush_async();
        }
        refresh_ticket_label();
    } else {
        // The video's rest is over: the spin is possible again, the signal can light and the cover
        // comes off.
        blAdPossible = true;
        Set_Signal();
        cover(0, false);
    }
}

}  // namespace tr
