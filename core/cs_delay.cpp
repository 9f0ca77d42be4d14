#include "core/cs_delay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "core/game_session.h"
#include "core/stored_moment.h"
#include "ui/ui_factory.h"
#include "core/scene_module.h"
#include "engine/core/context.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/log.h"

namespace tr {

Cs_Delay* Cs_Delay::instance_ = nullptr;

// The milliseconds are padded to three digits, 7 becoming ".007", because parse_delay_time refuses
// a fraction of another length.
std::string format_delay_time(const LocalDateTime& t, int millis) {
    std::string s = format_local_date_time(t);
    char ms[32];
    std::snprintf(ms, sizeof ms, ".%03d", millis % 1000);
    return s + ms;
}

// Text without a dot counts as zero milliseconds. local_ms is written only on success, so on false
// the caller's value is unchanged.
bool parse_delay_time(std::string_view text, int64_t& local_ms) {
    std::string_view head = text;
    int millis = 0;
    if (auto dot = text.find('.'); dot != std::string_view::npos) {
        head = text.substr(0, dot);
        std::string_view frac = text.substr(dot + 1);
        // A shorter fraction would be misread: ".25" would come out as 25 ms instead of 250.
        if (frac.size() != 3) return false;
        auto [end, ec] = std::from_chars(frac.data(), frac.data() + frac.size(), millis);
        if (ec != std::errc() || end != frac.data() + frac.size() || millis < 0) return false;
    }
    LocalDateTime t;
    if (!parse_local_date_time(head, t)) return false;
    local_ms = to_seconds(t) * 1000 + millis;
    return true;
}

int64_t local_now_ms(const Context& ctx) {
    // With no clock the result is 0, which isDelay sees as a time before any start after 1970, so
    // no cooldown holds.
    if (!ctx.clock) return 0;
    const int64_t utc_ms = ctx.clock->now_unix_ms();
    // The double remainder keeps the part in 0..999 before 1970 too: -250 gives -250, then 750.
    const int64_t ms = ((utc_ms % 1000) + 1000) % 1000;
    return to_seconds(ctx.clock->local_now()) * 1000 + ms;
}

Cs_Delay* Cs_Delay::Instance(World& world) {
    if (!instance_) {
        // The lookup goes by node name, so build_cooldowns must create the node under exactly this
        // name.
        if (Node* n = world.find("Cs_Delay")) instance_ = n->get<Cs_Delay>();
        if (!instance_) log_error("_instance == null");
    }
    return instance_;
}

void Cs_Delay::awake() {
    // The first one to wake keeps the pointer. The keys are filled in here because Set_Delay reads
    // them in start.
    if (!instance_) instance_ = this;
    for (int i = 0; i < kSlots; ++i) arr_stDelay_Type[size_t(i)] = std::string(kKeys[size_t(i)]);
}

Cs_Delay::~Cs_Delay() {
    if (instance_ == this) instance_ = nullptr;
}

void Cs_Delay::start() { Set_Delay(); }

// Registering hides the blocker, even one whose cooldown is running; the handles may be null, and
// each later use checks them.
void Cs_Delay::set_slot(int index, Node* blocker, Label* timer) {
    if (index < 0 || index >= kSlots) return;
    arr_goDelayCollider[size_t(index)] = blocker;
    arr_lbTimer[size_t(index)] = timer;
    if (blocker) blocker->set_active(false);
}

void Cs_Delay::cover(int index, Node* button, Vec2 size) {
    if (!button || index < 0 || index >= kSlots) return;
    World& w = world();
    // A dark plate of the button's own size and rounded shape.
    const std::string plate = "ui/panel_dark@" + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    // The empty handler is deliberate: the cover takes the tap and does nothing with it.
    auto* c = ui::button(w, button, "DelayCollider", plate, {0, 0}, [] {}, {}, 10);
    c->color = {1, 1, 1, 1};
    ui::sprite(w, c, "Shade", plate, {0, 0}, {}, 10);  // twice over: the caption beneath stays hidden
    // A button 60 high gets text of 25.2 and a clock of about 35.3; from a height of about 71.4
    // the text stays at 30 and the clock at 42.
    const float text = std::min(30.f, size.y * 0.42f);
    const float clock = text * 1.4f;
    auto* icon = ui::sprite(w, c, "Clock", "icon/clock", {-text * 1.6f, 0}, {}, 11);
    icon->set_scale(clock / 64.f);
    auto* timer = ui::label(w, c, "lbTimer", "00:59", {clock * 0.45f, 1},
                            {.size = text, .box = {text * 3.4f, size.y * 0.8f}, .min_size = 10}, 12);
    set_slot(index, c, timer);
}

void Cs_Delay::BtnClick(int index) {
    if (index < 0 || index >= kSlots) return;
    Context& c = ctx();
    if (c.prefs && c.clock) {
        c.prefs->set_string(arr_stDelay_Type[size_t(index)], pack_device_now(c));
        c.prefs->flush_async();  // committed by the background writer: the frame does not wait
    }
    Delay(index, 0);
}

int Cs_Delay::isDelay(Context& ctx, std::string_view type) {
    if (!ctx.prefs || !ctx.clock) return 0;
    const std::string stored = ctx.prefs->get_string(type, "");
    if (stored.empty()) return 0;
    // The start is a packed UTC instant; one written by an older version is local text.
    int64_t elapsed_ms = 0;
    int64_t local_started = 0;
    if (const auto started = unpack_unix_ms(stored)) {
        elapsed_ms = ctx.clock->now_unix_ms() - *started;
    } else if (parse_delay_time(stored, local_started)) {
        elapsed_ms = local_now_ms(ctx) - local_started;
    } else {
        return 0;  // an unreadable start holds no cooldown
    }
    if (elapsed_ms >= int64_t(kSeconds) * 1000) return 0;
    // A start in the future (the clock was set back) ends the cooldown: counting to a
    // minute after it would hold the button for as long as the clock was moved.
    if (elapsed_ms < 0) return 0;
    // The seconds component of the elapsed time, truncated toward zero.
    return kSeconds - int(elapsed_ms / 1000);
}

void Cs_Delay::Delay(int index, float time) {
    if (index < 0 || index >= kSlots) return;
    if (Node* b = arr_goDelayCollider[size_t(index)].resolve()) b->set_active(true);
    // The number passed on only lets the countdown into its loop; the time shown comes from the
    // stored start.
    start_routine(countdown(index, time == 0 ? kSeconds : int(time)));
}

Routine Cs_Delay::countdown(int index, int value) {
    char text[16];
    while (value > 0) {
        // One less than the time left, so 60 shows as "00:59" and 1 as "00:00", which stays for
        // its own second before the loop ends. After a long stay in the background isDelay gives
        // 0, the value becomes -1, and the text is held at "00:00".
        value = isDelay(ctx(), arr_stDelay_Type[size_t(index)]) - 1;
        std::snprintf(text, sizeof text, "00:%02d", value < 0 ? 0 : value);
        if (Label* l = arr_lbTimer[size_t(index)].resolve()) l->set_text(text);
        co_await wait_seconds(1);
    }
    if (Node* b = arr_goDelayCollider[size_t(index)].resolve()) b->set_active(false);
}

// Slots with nothing left must be skipped, since Delay would take a 0 as a full minute.
void Cs_Delay::Set_Delay() {
    for (int i = 0; i < kSlots; ++i)
        if (int left = isDelay(ctx(), arr_stDelay_Type[size_t(i)]); left != 0) Delay(i, float(left));
}

void build_cooldowns(SceneBuild& b) {
    b.world.create("Cs_Delay")->attach(std::make_unique<Cs_Delay>());
    // A new game scene offers an unclaimed seven-day package day again.
    game_session(b.world).pack7_blCheck = false;
}

}  // namespace tr
