#pragma once
// Attendance: the 28-day calendar. The first chopping-screen start of a new local day
// (by the network time) pays the next day of the calendar and opens the panel with the
// earned days stamped; after day 28 it starts again at day 1. The same component runs
// the once-a-run sequence of start pop-ups (store notice, thirty-day package,
// attendance, seven-day package) and owns the dated event notice.
//
// A decided reward is written down ("attendance_pending", with the day mark and the new
// count, in one commit) before it is paid, and the payment commits with the pending
// mark's removal, so a crash at any point neither loses nor repeats a day.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/scene_module.h"
#include "engine/core/world.h"

namespace tr {

class PrefStore;
class NetworkTime;
class DeviceClock;

namespace attendance {

inline constexpr int kDays = 28;
struct DayReward {
    bool tickets;  // purchased dungeon tickets, else Sam
    int amount;
};
DayReward reward_of_day(int day);  // day 1..28

// The packed date form of the day marks: the signed decimal of a 64-bit value whose low
// 62 bits count 100 ns ticks since 0001-01-01 and whose top two bits give the kind
// (2 = local: the ticks are UTC, read back in the device's time zone).
int64_t pack_local(int64_t utc_unix_ms);
// The UTC milliseconds of a packed value; kind 0 ("unspecified") is taken as a local
// time and moved by offset_ms.
int64_t unpack_utc_ms(int64_t packed, int64_t local_offset_ms);
// The device's offset of local time from UTC, from its clock.
int64_t local_offset_ms(const DeviceClock& clock);

// The day check of one feature: true once per local calendar day by the network time,
// writing the day mark "sysString_<id>" (flushed) when it answers true. No network
// time, or a time before 2000, answers false and writes nothing.
bool is_date_updated(PrefStore& secure, PrefStore* plain, NetworkTime& time, const DeviceClock& clock,
                     std::string_view id);

}  // namespace attendance

class Cs_Attendance : public Behaviour {
public:
    static Cs_Attendance* instance;

    int _inComplete = 0;
    int inComplete() const { return _inComplete; }
    void set_inComplete(int v) { _inComplete = v; }
    Handle<Node> twScale;                       // the attendance panel
    Handle<Sprite> sprLogo;                     // its title picture
    std::array<Handle<Sprite>, attendance::kDays> sprComplete;  // one stamp per day
    std::string stLogo = "popup_login_event_logo_en";
    std::string stComplete = "btn_check_en";
    Handle<Node> twScale_Event_Panel;           // the dated event notice
    Handle<Sprite> sprChcek;                    // its "not today" tick

    // The start of every chopping screen: the count, the pictures of the language, a
    // reward decided but not yet paid, then (once a run) the pop-up sequence.
    void start_sequence();
    void daily_popup();  // its place in the sequence: a new day pays and opens the panel
    void Reward();
    void Btn_Open(bool start);
    void Open_Event_Panel();
    void Show_or_Hide();
    void Btn_No_Show_Event_Panel();

    void awake() override;
    void on_destroy() override;
    ~Cs_Attendance() override;

private:
    void pay(int day);
    bool day_check(std::string_view id);
    Routine close_after_tick();
};

void build_attendance(SceneBuild& b);
void wire_attendance(SceneBuild& b);

}  // namespace tr
