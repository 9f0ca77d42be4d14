#include "events/attendance.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "core/network_time_note.h"
#include "core/cs_connect.h"
#include "core/game_session.h"
#include "core/saturating.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/number_format.h"
#include "platform/platform.h"
#include "ui/layout.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {

namespace attendance {

// Days count from 1, table entries from 0: day 3 reads kTable[2], 2 tickets. A day outside 1 to 28
// gives an amount of 0, so paying it would change no balance.
DayReward reward_of_day(int day) {
    static constexpr DayReward kTable[kDays] = {
        {false, 100}, {false, 100}, {true, 2},    {false, 100}, {false, 200}, {false, 200}, {true, 3},
        {false, 100}, {false, 100}, {true, 3},    {false, 100}, {false, 200}, {false, 200}, {true, 5},
        {false, 100}, {false, 100}, {true, 5},    {false, 100}, {false, 200}, {false, 200}, {true, 10},
        {false, 100}, {false, 100}, {true, 10},   {false, 100}, {false, 200}, {false, 300}, {true, 15},
    };
    if (day < 1 || day > kDays) return {false, 0};
    return kTable[day - 1];
}

}  // namespace attendance

// --- The component ------------------------------------------------------------------------------

Cs_Attendance* Cs_Attendance::instance = nullptr;

namespace {

using namespace game_layout;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

constexpr SaveKeyRule kAttendanceRules[] = {
    {"attendance", SavedAs::Int, 0, 28, 0},
    {"attendance_pending", SavedAs::Int, 0, 28, 0, OutOfRange::UseDefault},
    {"sysString_attendance", SavedAs::Text, 0, 24, 0},
    {"event_date", SavedAs::Text, 0, 6, 0},
};

void log_event(Context& c, std::string_view name) {
    if (c.analytics) c.analytics->event(name);
}

}  // namespace

void Cs_Attendance::awake() {
    instance = this;
    // A function-local static runs its initializer once per process, so a second component does
    // not register the rules again.
    static const bool registered = [] {
        add_save_key_rules(kAttendanceRules);
        return true;
    }();
    (void)registered;
}

Cs_Attendance::~Cs_Attendance() {
    // Cleared only if it still points here, so an old component going away cannot wipe out a newer
    // one that has taken its place.
    if (instance == this) instance = nullptr;
}

void Cs_Attendance::on_destroy() {
    if (instance == this) instance = nullptr;
}

bool Cs_Attendance::day_check(std::string_view id) { return xNetworkTime::isDateUpdated(ctx(), id); }

void Cs_Attendance::start_sequence() {
    Context& c = ctx();
    if (!c.prefs) return;
    _inComplete = c.plain ? migrate_int(*c.plain, *c.prefs, "attendance", 0) : c.prefs->get_int("attendance", 0);
    if (_inComplete < 0 || _inComplete > attendance::kDays) _inComplete = 0;
    const bool korean = c.prefs->get_int("Lan_Code", 0) == 1;
    stLogo = korean ? "popup_login_event_logo_kr" : "popup_login_event_logo_en";
    stComplete = korean ? "btn_check_kr" : "btn_check_en";
    // A day decided before the game stopped and not paid yet.
    if (int day = c.prefs->get_int("attendance_pending", 0); day >= 1 && day <= attendance::kDays) {
        log_warning("attendance: day " + std::to_string(day) + " was decided but not paid; paying it now");
        pay(day);
    }

    Cs_Connect* connect = Cs_Connect::instance;
    if (!connect) {
        Node* n = world().create("Cs_Connect");
        connect = n->add<Cs_Connect>();
    }
    if (connect->isShowNotice) {
        if (!connect->daily_checked) start_routine(daily_when_time());
        return;
    }
    // The day checks of the sequence answer once the time servers have (the asking runs
    // beside the frames): while they are being asked, the sequence waits for them.
    if (xNetworkTime::state(c) == NetworkTimeState::Asking) {
        start_routine(popups_after_time());
        return;
    }
    run_start_popups();
}

void Cs_Attendance::run_start_popups() {
    GameSession& s = game_session(world());
    const bool known = xNetworkTime::state(ctx()) == NetworkTimeState::Known;
    for (int i = 0; i < kStartPopupCount; ++i)
        if (s.start_popups[size_t(i)]) s.start_popups[size_t(i)]();
    if (Cs_Connect* connect = Cs_Connect::instance) {
        connect->isShowNotice = true;
        connect->daily_checked = known;
    }
    if (!known) start_routine(daily_when_time());
}

Routine Cs_Attendance::daily_when_time() {
    // No time at the start: the day checks are made once one comes (the time source asks
    // again a minute after a failed asking), while the player plays on.
    while (xNetworkTime::state(ctx()) != NetworkTimeState::Known) co_await wait_realtime(1.0f);
    GameSession& s = game_session(world());
    for (StartPopup p : {StartPopup::Pack30, StartPopup::Attendance, StartPopup::Pack7})
        if (s.start_popups[size_t(p)]) s.start_popups[size_t(p)]();
    if (Cs_Connect* connect = Cs_Connect::instance) connect->daily_checked = true;
}

Routine Cs_Attendance::popups_after_time() {
    // Bounded in wall time (an asking ends by its own time-out long before): frames of a
    // headless run may go faster than the clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (xNetworkTime::state(ctx()) == NetworkTimeState::Asking && std::chrono::steady_clock::now() < until)
        co_await next_frame();
    run_start_popups();
}

void Cs_Attendance::daily_popup() {
    // Reward() comes before Btn_Open() so that the panel opens with today's stamp already counted.
    if (day_check("attendance")) {
        Reward();
        Btn_Open(true);
    }
}

void Cs_Attendance::Reward() {
    Context& c = ctx();
    if (!c.prefs) return;
    // After day 28 the calendar starts over at day 1. Otherwise a count of 3 gives index 3 and day
    // 4: the fourth stamp, the event "attendance_3" and a reward of 100 Sam.
    if (_inComplete >= attendance::kDays) _inComplete = 0;
    const int index = _inComplete;
    const int day = index + 1;
    // Written down first, with the day mark the check wrote and the new count.
    c.prefs->set_int("attendance_pending", day);
    c.prefs->set_int("attendance", day);
    // From here until pay() saves, the pending key is what lets start_sequence() pay this day
    // after a stop.
    if (!c.prefs->flush()) log_warning("attendance: the decided day could not be written; it is paid all the same");
    if (c.analytics) c.analytics->event("attendance_" + std::to_string(index));
    if (Sprite* stamp = sprComplete[size_t(index)].resolve()) {
        stamp->set_sprite(stComplete);
        stamp->set_active(true);
    }
    pay(day);
}

void Cs_Attendance::pay(int day) {
    Context& c = ctx();
    UImanager* ui = UImanager::Instance;
    if (!ui || !c.prefs) return;
    const attendance::DayReward r = attendance::reward_of_day(day);
    // The payment and the end of the pending mark commit together.
    PrefBatch batch(c.prefs);
    // Sam go straight onto the balance: no achievement report and no Sam signal.
    if (r.tickets)
        add_saturating(ui->Buy_Ticket_Count, r.amount);
    else
        add_saturating(ui->iSamPoint, r.amount);
    _inComplete = day;
    if (Label* l = ui->UiDiaPontLabelObj.resolve()) l->set_text(format_n0(int64_t(ui->iSamPoint)).view());
    c.prefs->remove("attendance_pending");
    ui->Savefuc();
    if (!batch.commit()) log_warning("attendance: the day's reward could not be written yet; the next save retries");
}

// start is true for the automatic opening and false for the calendar button, which first closes a
// dialog that is already open and logs the press. An active panel is left alone.
void Cs_Attendance::Btn_Open(bool start) {
    Node* panel = twScale.resolve();
    UImanager* ui = UImanager::Instance;
    if (!panel || !ui || panel->active()) return;
    if (!start) {
        if (ui->newDialog) ui->btn_Exit(true);
        ui->blDontSetBtns = false;
        log_event(ctx(), "btn_attendance");
    }
    if (Sprite* logo = sprLogo.resolve()) logo->set_sprite(stLogo);
    for (int i = 0; i < attendance::kDays; ++i)
        if (Sprite* s = sprComplete[size_t(i)].resolve()) {
            // A count of 5 stamps indices 0 to 4, which are days 1 to 5.
            if (i < _inComplete) {
                s->set_sprite(stComplete);
                s->set_active(true);
            }
        }
    ui->OpenPanel(panel, false);
}

void Cs_Attendance::Open_Event_Panel() {
    if (UImanager* ui = UImanager::Instance) ui->OpenPanel(twScale_Event_Panel.resolve(), false);
}

// Opens the notice unless the player hid it today. The last date on which it can appear is 24
// March 2019.
void Cs_Attendance::Show_or_Hide() {
    Context& c = ctx();
    if (!c.clock || !c.prefs) return;
    const LocalDateTime now = c.clock->local_now();
    // The event ran until 2019-03-25.
    if (!(now.year < 2019 || (now.year == 2019 && (now.month < 3 || (now.month == 3 && now.day < 25))))) return;
    std::string stored = c.prefs->get_string("event_date", "000000");
    // The length check also keeps field() inside the string, as it reads up to index 5.
    if (stored.size() != 6) stored = "000000";  // only six digits are ever written
    // Reads two digits at a position, a non-digit counting as 0: in "190324", field(2) is 3 and
    // field(4) is 24.
    auto field = [&](size_t at) {
        int v = 0;
        for (size_t i = at; i < at + 2; ++i) v = v * 10 + (stored[i] >= '0' && stored[i] <= '9' ? stored[i] - '0' : 0);
        return v;
    };
    const int yy = now.year % 100, mm = now.month, dd = now.day;
    // Each field on its own, as the notice always compared them.
    if (field(4) < dd || field(2) < mm || field(0) < yy) Open_Event_Panel();
}

void Cs_Attendance::Btn_No_Show_Event_Panel() {
    Context& c = ctx();
    if (c.clock && c.prefs) {
        const LocalDateTime now = c.clock->local_now();
        char buf[32];
        // Two digits per field, the layout Show_or_Hide() reads back: 5 March 2019 becomes
        // "190305".
        std::snprintf(buf, sizeof buf, "%02d%02d%02d", now.year % 100, now.month, now.day);
        c.prefs->set_string("event_date", buf);
        c.prefs->flush();
    }
    // The tick and the closing happen even without a clock or prefs; just the date goes unstored
    // then.
    if (Sprite* s = sprChcek.resolve()) s->set_active(true);
    start_routine(close_after_tick());
}

Routine Cs_Attendance::close_after_tick() {
    // Leaves the tick on screen for a moment. The manager is looked up after the wait, so no
    // pointer to it is held across the suspension.
    co_await wait_seconds(0.2f);
    if (UImanager* ui = UImanager::Instance) ui->btn_Exit(false);
}

// --- The module ---------------------------------------------------------------------------------

void build_attendance(SceneBuild& b) {
    World& w = b.world;
    UImanager* u = b.ui;
    auto component = std::make_unique<Cs_Attendance>();
    Cs_Attendance& a = *component;
    // The calendar: the title plate over the top edge, four weeks of cards, and the OK
    // button under them, all on the panel's face.
    auto* p = ui::popup(w, nullptr, "Attendance_Panel", kPopup + 10,
                        {.size = {1000, 680}, .close = [u] { u->btn_Exit(false); }});
    a.sprLogo = ui::sprite(w, p, "sprLogo", "popup_login_event_logo_en", {0, 316}, {}, 3);
    for (int i = 0; i < attendance::kDays; ++i) {
        const int day = i + 1;
        const float x = -405.f + float(i % 7) * 135.f, y = 192.f - float(i / 7) * 116.f;
        const std::string cell = "Day" + std::to_string(day);
        const attendance::DayReward r = attendance::reward_of_day(day);
        ui::sprite(w, p, cell + "Back", "ui/card@124x112", {x, y}, {}, 1);
        // "Day {0}": the day's number in the text's place holder.
        std::string text = w.ctx().loc ? std::string(w.ctx().loc->get("UI_Attendance_Day")) : std::string("Day {0}");
        if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(day));
        ui::label(w, p, cell + "Label", text, {x, y + 38}, {.size = 18, .color = kInk, .outline = 0, .box = {116, 26}}, 2);
        ui::sprite(w, p, cell + "Icon", r.tickets ? "icon/ticket" : "icon/sam", {x, y + 2}, {}, 2)->set_scale(0.75f);
        ui::label(w, p, cell + "Amount", "x" + std::to_string(r.amount), {x, y - 38},
                  {.size = 22, .color = kInk, .outline = 0, .box = {116, 26}}, 2);
        // A collected day is stamped on its reward's picture, between the day and the amount.
        auto* stamp = ui::sprite(w, p, cell + "Stamp", "btn_check_en", {x, y}, {}, 4);
        stamp->set_scale(0.56f);
        stamp->set_active(false);
        a.sprComplete[size_t(i)] = stamp;
    }
    auto* ok = ui::button(w, p, "btn_Attendance_Ok", "ui/button_green@200x64", {0, -272}, [u] { u->btn_Exit(false); },
                          {.caption = " "});
    ui::localize_caption(ok, "UI_Ok");
    add_network_time_note(w, p, {-300, -268}, {340, 42});
    a.twScale = p;

    // The dated event notice, with its box for hiding it for the rest of the day.
    auto* ev = ui::popup(w, nullptr, "twScale_Event_Panel", kPopup + 10,
                         {.size = {640, 420}, .title = " ", .close = [u] { u->btn_Exit(false); }});
    ui::localize_title(ev, "L_Event_Title");
    ui::localize(ui::label(w, ev, "lbEvent", " ", {0, 50}, {.size = 26, .color = kInk, .max_width = 560, .outline = 0}, 2),
                 "L_Event_Notice_Text");
    Cs_Attendance* ap = &a;
    auto* hide = ui::button(w, ev, "btn_No_Show_Event_Panel", "ui/button_grey@360x70", {0, -120},
                            [ap] { ap->Btn_No_Show_Event_Panel(); }, {.caption = " ", .caption_size = 24});
    ui::localize_caption(hide, "UI_Hide_Today");
    a.sprChcek = ui::sprite(w, hide, "sprChcek", "icon/check", {-150, 0}, {}, 4);
    if (Sprite* s = a.sprChcek.resolve()) s->set_active(false);
    a.twScale_Event_Panel = ev;

    // The calendar's button on the top bar.
    Node* bar = w.find("TopBar");
    ui::button(w, bar, "btn_Attendance", "icon/calendar", {388, 322}, [ap] { ap->Btn_Open(false); }, {}, 2);
    w.create("Cs_Attendance")->attach(std::move(component));
}

// Connects the calendar to the start of the game. The callbacks look up the current instance when
// they run instead of capturing the component, so they do nothing when there is none.
void wire_attendance(SceneBuild& b) {
    World* w = &b.world;
    GameSession& s = game_session(*w);
    // Attendance's own place in the start sequence.
    s.start_popups[size_t(StartPopup::Attendance)] = [] {
        if (Cs_Attendance* a = Cs_Attendance::instance) a->daily_popup();
    };
    // start_sequence() itself calls the popup slot filled above, so this one connection drives
    // both recovery and the daily reward.
    module_connections(*w, "attendance") += s.events.first_frame.connect([] {
        if (Cs_Attendance* a = Cs_Attendance::instance) a->start_sequence();
    });
}

}  // namespace tr
