/*
 * Runs the world selector from the button press to the stored choice. Btn_Planet() marks the
 * locked worlds and opens the panel. A move button either pulses the requirement label or calls
 * move_to(), which records the world and starts yield(); after the delay Set_Planet() applies and
 * stores it while Loading() fills the bar. The steps pass the world through PlanetState, not as an
 * argument, so what counts is its value when the delay ends.
 */
#include "worlds/cs_planet.h"

#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"

namespace tr {

Cs_Planet* Cs_Planet::instance_ = nullptr;

namespace {
constexpr Color kRefusalRed{1, 0, 0, 1};
}

Cs_Planet* Cs_Planet::Instance(World& world) {
    if (!instance_) {
        // Covers a call made before awake() has recorded the selector. A failed search is not
        // remembered, so the next call looks again.
        if (Node* n = world.find("Cs_Planet")) instance_ = n->get<Cs_Planet>();
        if (!instance_) log_error("Cs_Planet == null!");
    }
    return instance_;
}

bool Cs_Planet::is_open(int world, int32_t weapon_level) {
    switch (world) {
        case 0: return true;
        // The limits are inclusive: level 99 opens neither world, 100 to 129 opens Water, and 130
        // opens both. An unknown world stays closed.
        case 1: return weapon_level >= kWaterAxeLevel;
        case 2: return weapon_level >= kFireAxeLevel;
        default: return false;
    }
}

void Cs_Planet::awake() {
    if (!instance_) instance_ = this;
    int stored = ctx().prefs ? ctx().prefs->get_int("PlanetState", 0) : 0;
    // An unknown stored world starts the selector on Earth, as the controller's load does.
    if (stored < 0 || stored > 2) stored = 0;
    PlanetState = E_Planet(stored);
}

void Cs_Planet::on_destroy() {
    // The test keeps a second selector that goes away from clearing the recorded one. The
    // destructor repeats it, so the static pointer cannot dangle if on_destroy() was not run.
    if (instance_ == this) instance_ = nullptr;
}

Cs_Planet::~Cs_Planet() {
    if (instance_ == this) instance_ = nullptr;
}

void Cs_Planet::log(const char* event) {
    if (Analytics* a = ctx().analytics) a->event(event);
}

void Cs_Planet::Btn_Planet() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    // A locked world is drawn at half alpha with its requirement label visible. Earth needs no
    // such call, as it is always open.
    auto show = [&](const Handle<Sprite>& pic, const Handle<Label>& info, int world) {
        const bool open = is_open(world, ui->iWeaponLevel);
        if (Sprite* s = pic.resolve()) s->color = {1, 1, 1, open ? 1.0f : 0.5f};
        if (Label* l = info.resolve()) l->set_active(!open);
    };
    show(SprPlanet_Water, LevelInfo_Water, 1);
    show(SprPlanet_Fire, LevelInfo_Fire, 2);
    ui->OpenPanel(goPnPlanet.resolve(), false);
    log("btn_planet");
}

void Cs_Planet::move_to(E_Planet world, const char* event) {
    PlanetState = world;
    start_routine(yield());
    log(event);
}

void Cs_Planet::Btn_Move_Scene_Earth() { move_to(E_Planet::EARTH, "Btn_Move_Scene_Earth"); }

void Cs_Planet::Btn_Move_Scene_Water() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    if (!is_open(1, ui->iWeaponLevel)) {
        start_routine(Label_Effect(LevelInfo_Water));
        return;
    }
    move_to(E_Planet::WATER, "Btn_Move_Scene_Water");
}

void Cs_Planet::Btn_Move_Scene_Fire() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    if (!is_open(2, ui->iWeaponLevel)) {
        start_routine(Label_Effect(LevelInfo_Fire));
        return;
    }
    move_to(E_Planet::FIRE, "Btn_Move_Scene_Fire");
}

Routine Cs_Planet::yield() {
    co_await wait_seconds(kSwitchDelay);
    Set_Planet();
}

void Cs_Planet::Set_Planet() {
    if (Node* page = goLoadingPage.resolve()) page->set_active(true);
    const int world = int(PlanetState);
    if (world >= 0 && world <= 2) {
        // The loading page is already active here, so the change of world happens behind it.
        if (UImanager* ui = UImanager::Instance) ui->Set_Planet_Data(world);
        start_routine(Loading());
    }
    if (PrefStore* prefs = ctx().prefs) {
        prefs->set_int("PlanetState", world);
        prefs->flush_async();  // committed by the background writer: the frame does not wait
    }
}

Routine Cs_Planet::Loading() {
    loading_ = true;
    float fill = 0;
    if (Sprite* bar = SprLoading_Bar.resolve()) bar->set_fill(0);
    while (fill < 1) {
        co_await next_frame();
        // At speed 3 the bar takes about a third of a second. With frames of 0.1 s the fill goes
        // 0.3, 0.6, 0.9, 1.2 and the loop ends on the fourth.
        fill += world().time().delta * flLoad_Speed;
        if (Sprite* bar = SprLoading_Bar.resolve()) bar->set_fill(fill);
    }
    // Cleared before the event goes out, so a listener that asks loading() already gets false.
    loading_ = false;
    game_events(world()).side_menu_close.emit();
    if (Node* page = goLoadingPage.resolve()) page->set_active(false);
    if (UImanager* ui = UImanager::Instance) ui->Planet_Panel_Close();
}

Routine Cs_Planet::Label_Effect(Handle<Label> LabelObject) {
    if (Label* l = LabelObject.resolve()) {
        l->color = kRefusalRed;
        if (Tween* t = find_tween(l, TweenKind::Scale)) {
            t->set_enabled(true);
            t->play_forward();
        }
    }
    co_await wait_seconds(kRefusalSeconds);
    // Resolved again because the label may have been destroyed during the wait; a plain pointer
    // kept across it could dangle.
    if (Label* l = LabelObject.resolve()) {
        if (Tween* t = find_tween(l, TweenKind::Scale)) {
            // Back at its start and switched off, the tween leaves the label at its starting scale
            // and can play in full at the next refusal.
            t->reset_to_beginning();
            t->set_enabled(false);
        }
        l->color = kWhite;
    }
}

}  // namespace tr
