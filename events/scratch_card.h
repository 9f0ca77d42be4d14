#pragma once
// The scratch card: a board of seven cards, four bought with Sam and three paid for by
// a rewarded video and then resting for a cooldown. Opening a card decides at once
// whether it wins (a fixed chance per card) and its bonus; the player rubs two covers
// off with a finger (the lottery's six symbols, the bonus number) and the game reacts
// to the erased share of each: the price is taken at the first rub, 80 % finishes an
// area. The jackpot and the bonus are paid when their panels close. Both are decided
// when the card opens and written to the save with the payment at the first rub, so
// a play that was paid for and then ended early (the card closed, a quit, a crash)
// pays them once: on closing the card, or at the next start.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/erase_mask.h"

namespace tr {

struct SceneBuild;

// One erasable cover: a sprite with an erase mask. While erasing is allowed, a finger
// on the cover rubs it off; after each frame in which it changed, the erased fraction
// goes to `on_progress`, until the area is completed.
class ScratchSurface : public Behaviour {
public:
    static constexpr int kCellsW = 60, kCellsH = 30;  // the mask's grid
    float brush = 26;                                 // brush radius, canvas units
    std::function<bool()> allowed;
    std::function<void(float)> on_progress;
    std::shared_ptr<EraseMask> mask;
    bool completed = false;

    void awake() override;
    void update() override;
    void Prepare();   // fully opaque, mask covered, not completed
    void FadeOut();   // alpha falls by 5 a second
    void Complete();  // counts as fully erased; reports nothing more

private:
    bool fading_ = false;
    bool had_touch_ = false;
    float last_x_ = 0, last_y_ = 0;
};

class Cs_Scratch : public Behaviour {
public:
    static Cs_Scratch* Instance;
    static constexpr int kCards = 7;
    static constexpr std::array<int, kCards> lstBtnType = {0, 1, 0, 1, 0, 1, 0};  // 0 Sam, 1 video
    static constexpr std::array<int, kCards> lstNeedSam = {10, 0, 20, 0, 50, 0, 100};
    static constexpr std::array<float, kCards> lstPercent = {5, 3, 3, 2, 1, 1, 0.5f};
    static constexpr std::array<int, kCards> lstReward = {100, 25, 400, 100, 2500, 900, 10000};
    static constexpr std::array<int, 3> lstCoolTime = {300, 600, 1800};
    static constexpr float kComplete = 0.8f;

    int inCurrentBtn = -1;
    bool blWin = false;
    int inRandCount = 0;
    bool blDouble = false;
    bool blOnce = false;
    bool blDontTouch = false;
    bool blComplete0 = false, blComplete1 = false;
    bool blOneTime = false;

    std::array<Handle<Sprite>, 6> lstItem;
    std::array<Handle<Node>, 2> surfaces;  // 0 lottery, 1 bonus: carry a ScratchSurface
    Handle<Node> goPnScratch, goPnReward, goPnRewardBonus, animator, ptEffect;
    Handle<Sprite> sprBG, sprBG2;
    Handle<Label> lbBonusCount, lbPercent0, lbPercent1, lbRewardCount, lbResultBonusCount;
    Handle<Button> btnExit;
    std::array<Handle<Label>, kCards> arr_lbReward;
    std::array<Handle<Node>, 3> goBtnScratch_Collider;
    std::array<Handle<Label>, 3> lbTimer;

    ~Cs_Scratch() override;
    void awake() override;
    void start() override;

    void Btn_Scratch(bool ad, int card = -1);  // a Sam card's button (card), or after a video
    void Btn_Scratch_Ad(int card);             // an advertisement card's button
    void OpenPanel(int btnIndex);
    void Win_Percent(int btnIndex);
    void Bonus();
    void Change_Sprite(int count);
    std::array<int, 6> GetRandomInt();
    void Sprite_Reset();
    void Decrease_Sam();
    void first_rub();  // pays for the play and writes its decided prizes, in one commit
    void isWin();
    void Reward_Bonus_Panel();
    void Reward_Bonus();
    void Reward_Jackpot();
    void Set_Btn_Exit();
    void Set_Guide(bool show);
    void Scratch_Set();
    void Label_Localization();
    void Set_Delay();
    int Check_Delay(int slot) const;  // seconds left of an advertisement card's rest
    void Delay(int slot, int time);
    void progress(int area, float p);  // an area's surface reports its erased share
    void pay_pending();                // prizes of a paid play not collected yet, paid once now

    static int bonus_max(int card);  // top of the card's bonus range
    static int slot_of(int card);    // cooldown slot of an advertisement card, -1 for Sam cards

private:
    Routine countdown(int slot);
    std::array<RoutineId, 3> timers_{};
};

void build_scratch(SceneBuild& b);
void wire_scratch(SceneBuild& b);

}  // namespace tr
