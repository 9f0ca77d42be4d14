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
    void run_start_popups();
    Routine popups_after_time();  // the sequence once the time servers have answered
    Routine daily_when_time();    // the sequence's day checks once a time comes
    Routine close_after_tick();
};

void build_attendance(SceneBuild& b);
void wire_attendance(SceneBuild& b);

}  // namespace tr
