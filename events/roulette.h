#pragma once
// The roulette: a wheel of eight boost prizes (BBong, Auto, Helper). A spin costs one
// roulette ticket (at most 3, one comes back every 2 hours) or one rewarded video
// (which then rests for 10 minutes). The wheel runs at full speed for a random 1 to 2
// seconds and brakes evenly to a stop; the prize is read from the angle it stops at.
// A further video doubles it; it is paid when the result panel closes.
//
// The wheel's motion is a function of the time since the spin began, so it turns the
// same at any frame rate and its stopping angle is known when the spin starts. The prize
// is written down then, together with the spent ticket (or the video's rest), in one
// commit that waits for the disk, and paid once: when the result panel closes, or at
// the next start of the chopping screen if the game stopped in between.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/world.h"

namespace tr {

struct SceneBuild;

namespace roulette {

inline constexpr int kMaxTickets = 3;
inline constexpr int kTicketPeriod = 7200;  // seconds for one ticket to come back
inline constexpr int kAdRest = 600;         // seconds the video spin rests after use

struct Prize {
    int type = -1;   // 0 BBong, 1 Auto, 2 Helper
    int count = -1;  // units
    bool operator==(const Prize&) const = default;
};

// The prize under the pointer at a wheel angle (degrees, any value): an angle on a
// border between two segments, or past the last one, turns on by +1 degree until it
// lies in a segment. `settled` receives that angle in [0, 360).
Prize prize_at(float angle, float* settled = nullptr);
// The picture of a prize kind ("Skill_BBong", "Skill_Auto", "Skill_Helper").
const char* prize_sprite(int type);

// The spin's motion: full speed `v0` for `keep` seconds, then braking by `brake`
// degrees per second squared to a stop. Degrees covered after `t` seconds, and in all.
float spin_distance(float t, float keep, float v0, float brake);
float spin_total(float keep, float v0, float brake);
float spin_duration(float keep, float v0, float brake);

// An angle brought into [0, 360).
float normalize_angle(float a);

}  // namespace roulette

class Cs_Roulette : public Behaviour {
public:
    // The scene's roulette, found on first use ("_instance == null" in the log without one).
    static Cs_Roulette* Instance(World& world);

    int inRoulette_Ticket = 3;
    float flinitSpeed = 1000;
    float flBreakSpeed = 250;
    float flKeepSpeedTimeMin = 1, flKeepSpeedTimeMax = 2;
    float flCurrentSpeed = 0, flCurrentTime = 0;
    bool blRolling = false;
    bool blDouble_Reward = false;
    bool blAdPossible = true;
    bool blTicket_Timer = false;
    int currentResult_Type = -1, currentResult_Count = -1;

    Handle<Node> tfWheel, goPnRoulette, goPnResult, goSignal;
    Handle<Sprite> sprResult;
    Handle<Label> lbRsult_Count, lbTimer_Ad, lbTimer_Ticket, lbTicket_Count;
    std::array<Handle<Node>, 2> goBtnRoll_Collider;  // 0 over the video spin, 1 over the ticket spin
    Handle<Button> Btn_Exit, Btn_Roll_Ad, Btn_Roll_Ticket_Obj;

    void awake() override;
    void start() override;
    ~Cs_Roulette() override;

    void OpenPanel();
    void Btn_Roll_Ticket();
    void Btn_Roll_Ad_Request();  // the video spin's button: asks the advertisements for a video
    void Btn_Roll(bool ticket);
    void Reward_Roulette();
    void OpenResult(int type, int value);
    void Reward();
    void Double_Reward();  // the doubling video was watched
    void pay_pending();    // a prize written down before a stop, paid once now
    void Set_Signal();
    void Set_Delay();
    int Check_Delay(int index);
    void Delay(int index, int time);
    void Give_Ticket(int64_t lastTime);

    float wheel_angle() const { return angle_; }  // the wheel's angle now, [0, 360)
    void set_wheel_angle(float a);

private:
    Routine Rolling();
    Routine CrtDelay(int index, int time);
    void refresh_ticket_label();
    void cover(int index, bool on);  // a spin's blocker over its button
    void set_buttons(bool on);
    bool record_prize(const roulette::Prize& p);  // the decided prize, committed with what the spin cost
    void store_now(const char* key);
    bool stored_seconds(const char* key, int64_t& elapsed);  // whole seconds since the stored start

    float angle_ = 0;
    float start_angle_ = 0;
    float elapsed_ = 0;
    float settled_ = 0;  // the angle the prize is read at
    std::array<RoutineId, 2> timers_{};
    RoutineId rolling_ = 0;
    bool at_start_ = false;
};

void build_roulette(SceneBuild& b);
void wire_roulette(SceneBuild& b);

}  // namespace tr
