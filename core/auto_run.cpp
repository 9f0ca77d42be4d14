#include "core/auto_run.h"

#include <algorithm>

#include "core/effects.h"
#include "core/player.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "ui/layout.h"

namespace tr {

static_assert(kAutoRestStance.x == game_layout::kPlayerFeet.x && kAutoRestStance.y == game_layout::kPlayerFeet.y,
              "the lumberjack goes back to the feet the layout gives him");

namespace {

void place(Sprite* s, Vec3 at) {
    if (s) s->position = at;
}

void end_run(Player& p, UImanager& ui) {
    p.Auto_Sound_OnOff = false;
    ui.burningMode = false;
    place(p.Player1.resolve(), kAutoRestStance);
    p.bruningTime = 0;
    if (Sprite* g = ui.Auto_Filter.resolve()) g->set_fill(0);
    if (ui.Auto_use_Auto) {
        switch (ui.Auto_Type) {
            case 1: ui.btn_auto10(); break;
            case 2: ui.btn_auto60(); break;
            case 3: ui.btn_auto300(); break;
            default: break;
        }
    }
    if (Sprite* w = p.Weapon1.resolve()) w->set_active(true);
}

}  // namespace

void SkillBruning(Player& p) {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    const Time& t = p.world().time();
    if (t.time_scale == 0) return;
    const float dt = t.delta;

    // 1-2. The gauge shows the share before this frame's step; then the clocks run.
    if (Sprite* g = ui->Auto_Filter.resolve())
        g->set_fill(p.bruningTimeEnd > 0 ? p.bruningTime / p.bruningTimeEnd : 1.f);
    p.bruningTime += dt;
    p.Auto_Sound_Start += dt;

    // 3. The Auto pose holds its own axe.
    if (Sprite* body = p.Player1.resolve()) {
        body->set_sprite(Player::lan_img_p3);
        body->position = kAutoRunStance;
    }
    if (Sprite* w = p.Weapon1.resolve()) w->set_active(false);

    // 4. One hit, like a tap (it can open a lucky touch).
    ui->PointAdd(true);
    if (Cs_ObjectPool* pool = Cs_ObjectPool::instance) pool->SetOn(kPlayerDamage, pool->anchor(0));

    // 5. The saw bonus lands after the hit's level-up check: it counts at the next one.
    if (ui->bactive_Upgrade_Saw) {
        const int row = std::clamp(ui->iSaw_level, 0, 19);
        if (float* counter = ui->counter_of(ui->inPlanetState))
            *counter += float(ui->Upgrade_Saw_Array[size_t(row)][0]);
    }

    // 6. One Auto sound per 1.2 s of run time.
    if (!p.Auto_Sound_OnOff) {
        if (SoundManager* s = SoundManager::find(p.world())) s->Auto_Sound_Play();
        p.Auto_Sound_OnOff = true;
    }
    if (p.Auto_Sound_Start >= p.Auto_Sound_End) {
        p.Auto_Sound_Start = 0;
        p.Auto_Sound_OnOff = false;
    }

    // 7. The end of the run, and the next one bought in the same frame with auto-use.
    if (p.bruningTime >= p.bruningTimeEnd) end_run(p, *ui);
}


}  // namespace tr
