#pragma once
// Cs_Delay: the seven one-minute cooldowns of the advertisement buttons. Starting a slot
// stores the device's local time under the slot's key; while the minute runs, the
// slot's blocker lies over its button and its label counts "00:59" down to "00:00".
// Each step reads the clock again, so time in the background counts, and a cooldown
// survives leaving the scene or a restart (resumed before the scene's first frame).
// The blockers and labels belong to the features whose buttons they cover; each
// registers its own with set_slot in its build step.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/util/clock.h"

namespace tr {

struct SceneBuild;

class Cs_Delay : public Behaviour {
public:
    static constexpr int kSlots = 7;
    static constexpr int kSeconds = 60;
    // Slot keys by index: the four ad rewards, then the dungeon's three ad entries.
    static constexpr std::array<std::string_view, kSlots> kKeys = {
        "Ad_Shop", "Ad_Skill", "Ad_Saw_UP", "Ad_Bill_UP", "Ad_Dungeon_Lv1", "Ad_Dungeon_Lv2", "Ad_Dungeon_Lv3"};

    // The scene's cooldowns, or null (logged "_instance == null").
    static Cs_Delay* Instance(World& world);

    std::array<std::string, kSlots> arr_stDelay_Type;
    std::array<Handle<Node>, kSlots> arr_goDelayCollider;
    std::array<Handle<Label>, kSlots> arr_lbTimer;

    void set_slot(int index, Node* blocker, Label* timer);
    // Lays the slot's cover over an advertisement button of `size`: it takes the taps
    // while the minute runs and shows a clock with the seconds left.
    void cover(int index, Node* button, Vec2 size);
    void BtnClick(int index);
    // Seconds of cooldown left for a slot key: 0 when nothing is stored or the minute is over.
    static int isDelay(Context& ctx, std::string_view type);
    void Delay(int index, float time);
    void Set_Delay();

    void awake() override;
    void start() override;
    ~Cs_Delay() override;

private:
    static Cs_Delay* instance_;
    Routine countdown(int index, int value);
};

// The local time with milliseconds as older versions stored a slot's start
// ("2026-12-24T12:00:00.250"), and back; a slot now holds the packed UTC instant
// (core/stored_moment.h) and still reads the old text.
std::string format_delay_time(const LocalDateTime& t, int millis);
bool parse_delay_time(std::string_view text, int64_t& local_ms);
// The device's local time in milliseconds since 1970 on its own calendar.
int64_t local_now_ms(const Context& ctx);

// Scene module: the "Cs_Delay" node of the chopping screen (before the features that
// register their blockers).
void build_cooldowns(SceneBuild& b);

}  // namespace tr
