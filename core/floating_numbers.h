#pragma once
// The pooled numbers that rise from hits and rewards, and the price label effect.
// Each number is re-initialised every time the pool hands it out (on_enable) and
// gives itself back to the pool after 1 s of game time. The first enabling, when the
// pool makes the object, shows nothing.
//
// Texts use the renderer's colour tags: "[ff0000]" critical, "[ffffff]" normal,
// "[4FDFF4FF]" the saw or bill bonus; numbers are written "#,###".
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace tr {

// Shared by the pooled numbers: the 1 s countdown back to the pool.
class PooledNumber : public Behaviour {
public:
    static constexpr float kShowSeconds = 1.f;
    Handle<Label> DamageText;  // the label carrying the position and alpha tweens
    bool blStart = false;      // set by the first enabling (the pool making the object)

    void update() override;

protected:
    // Starts the 1 s countdown and replays the label's tweens from `from` to `to`.
    void play_move(Label& label, Vec3 from, Vec3 to, float seconds = kShowSeconds);
    Label* text_label();  // DamageText, else this node when it is a label
    std::string text_;    // reused text buffer
    float shown_for_ = 0;
    bool counting_ = false;
};

// "PlayerDamage": the lumberjack's hit number. Its move and text depend on the scene:
// the chopping screen (normal or Auto run, critical or not), the dungeon, the tower.
class Effect : public PooledNumber {
public:
    // What the side scenes' numbers show comes from the game in progress
    // (GameSession: dungeon_damage, dungeon_ad_reward, tower_power).
    void on_enable() override;

private:
    void show_in_game(Label& label);
    void show_in_dungeon(Label& label);
    void show_in_tower(Label& label);
};

// "HelperDamage": the bird's strike number.
class HelperDamage : public PooledNumber {
public:
    int RandFrom = 0, Randto = 0;

    void on_enable() override;
    // The colour tag, "+", the hit's points "#,###", and "[4FDFF4FF](+v)" while the bill
    // upgrade runs. The text lives in this object until the next call.
    const std::string& GetThousandCommaText(std::string_view color);
};

// "RewardEffect": rises 50 units from where the pool placed it, fading. Its text
// ("+count") is set by the pool's counted SetOn.
class RewardEffect : public PooledNumber {
public:
    void on_enable() override;
};

// The price label effect beside the axe upgrade: "- " and the axe price in "n0",
// replaying its alpha and position tweens. The purchase plays it with the price it
// has just paid; the store hides it when it opens.
class EffectManager : public Behaviour {
public:
    Handle<Label> LabelEffect;
    void CreateLabelEffect();  // shows the label reading "- " + needIpoint and replays its tweens
};

}  // namespace tr
