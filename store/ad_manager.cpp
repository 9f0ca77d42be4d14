#include "store/ad_manager.h"

#include <memory>

#include "core/cs_delay.h"
#include "core/effect_pool.h"
#include "core/effects.h"
#include "core/game_session.h"
#include "core/saturating.h"
#include "core/scene_module.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "engine/core/engine.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/log.h"
#include "platform/platform.h"
#include "store/iap_manager.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

using T = AdManager::ads_type;

// Each row ties a button's node name to its reward kind and analytics event. An empty event sends
// nothing. The names must match those the callers pass, as lookup is by exact text, and the array
// size must follow the number of rows.
const std::array<AdManager::ButtonKind, 18> AdManager::kButtons = {{
    {"btn_ad", T::free_reward, "btn_rew_free_ad"},
    {"btn_Item_ad", T::skill_reward, "btn_rew_skill_ad"},
    {"btn_show_bill_up", T::helperup_reward, "btn_rew_helper_ad"},
    {"btn_showad_saw_up", T::sawup_reward, "btn_rew_saw_up_ad"},
    {"enemy_showad_reward", T::enemy_reward, "btn_rew_enemy_level_up"},
    {"ax_showad_reward", T::ax_reward, "btn_rew_ax_level_up"},
    {"Btn_Enter_Dungeon_Ad0", T::Dungeon_reward0, "dungeon_enter_ad_above_average"},
    {"Btn_Enter_Dungeon_Ad1", T::Dungeon_reward1, "dungeon_enter_ad_average"},
    {"Btn_Enter_Dungeon_Ad2", T::Dungeon_reward2, "dungeon_enter_ad_below_average"},
    {"Btn_Upgrade_Ad", T::ax_Upgrade, "ax_upgrade_ad"},
    {"Btn_Roll_Roulette_Ad", T::roll_roulette, "btn_roll_roulette_ad"},
    {"Btn_Roulette_Get_Ad", T::roulette_reward, "roulette_reward_ad"},
    {"Btn_Reward_Scratch_Ad", T::scratch_reward, "scratch_reward_ad"},
    {"Btn_Scratch_Ad", T::scratch_ad, "scratch_ad_"},
    {"Btn_ToI_Reward", T::toi_reward, "btn_rew_toi"},
    {"Btn_Enter_Ad_Infinite", T::toi_enter_ad, "btn_enter_toi_ad"},
    {"Btn_First_Reward_Ads", T::inv_first_reward, ""},
    {"Btn_Drawing_Ads", T::inv_get_item, ""},
}};

AdManager* AdManager::instance = nullptr;

namespace {

// Goes through the migration when both stores exist, otherwise reads the preferences alone. A
// missing value or store gives 0, which callers take as ads not removed and sound switched on.
int read_migrated(Context& c, std::string_view key) {
    if (c.prefs && c.plain) return migrate_int(*c.plain, *c.prefs, key, 0);
    return c.prefs ? c.prefs->get_int(key, 0) : 0;
}

// The scene's toast: the chopping screen's and the tower battle's; other scenes show
// none.
void warn(World& world, int n) {
    Cs_Warning* toast = nullptr;
    if (UImanager* ui = UImanager::Instance) {
        toast = ui->warning();
    } else if (world.scene_name() == "ToIScene") {
        if (Node* node = world.find("Warning")) toast = node->get<Cs_Warning>();
    }
    if (toast) toast->Call_Warning(n);
}

}  // namespace

AdManager::~AdManager() {
    // A duplicate destroyed by awake also comes through here; the test keeps it from clearing the
    // pointer to the manager that stays.
    if (instance == this) instance = nullptr;
}

void AdManager::awake() {
    if (instance && instance != this) {
        node().destroy();
        return;
    }
    instance = this;
    BackHome = ShowReward = false;
}

void AdManager::start() {
    isNoAds = read_migrated(ctx(), "no_ads");
    // The desktop's canvas is always 1280 x 720, large enough for the banner.
    blBannerUse = isNoAds != 1;
}

AdManager::ads_type AdManager::type_of(std::string_view button) {
    for (const ButtonKind& b : kButtons)
        if (button == b.button) return b.type;
    return ads_type::none;
}

void AdManager::RewardviewAdshow(std::string_view button, int position) {
    Platform* p = ctx().platform;
    // One video at a time: a second request while one plays is refused before it can
    // change what the playing video pays for.
    if (playing_ || (p && p->ads().rewarded_playing())) {
        log_info("rewarded video refused: one is playing (" + std::string(button) + ")");
        return;
    }
    // The enhancement names the level of the item it would raise.
    if (button == "Btn_Upgrade_Ad" && position >= 0) inItemLevel = position;
    if (button == "Btn_Upgrade_Ad" && inItemLevel >= 30) return;
    for (const ButtonKind& b : kButtons) {
        if (button != b.button) continue;
        tempType = b.type;
        std::string event = b.event;
        if (b.type == ads_type::scratch_ad) {
            scratch_button = position;
            event += std::to_string(position);
        }
        if (!event.empty())
            if (Analytics* a = ctx().analytics) a->event(event);
        break;
    }
    if (!p) {
        warn(world(), 7);
        return;
    }
    silence();
    playing_ = true;
    AdManager* self = this;
    std::weak_ptr<bool> alive = alive_;
    auto watched = [self, alive] {
        if (!alive.expired()) self->ShowReward = true;
    };
    p->ads().show_rewarded({.rewarded = watched,
                            .completed = watched,
                            .closed =
                                [self, alive] {
                                    if (alive.expired()) return;
                                    self->CloseReward = true;
                                    self->playing_ = false;
                                    // The player is back in the game: a later pause of
                                    // the application opens the pause menu again.
                                    if (UImanager* ui = UImanager::Instance) ui->pause_flag = false;
                                },
                            .failed =
                                [self, alive](std::string_view why) {
                                    if (alive.expired()) return;
                                    log_info("rewarded video not shown: " + std::string(why));
                                    if (Analytics* a = self->ctx().analytics) a->event("err_rew_load_not_yet");
                                    warn(self->world(), 7);
                                    self->tempType = ads_type::none;
                                    self->CloseReward = true;  // the sound comes back; nothing is paid
                                    self->playing_ = false;
                                    if (UImanager* ui = UImanager::Instance) ui->pause_flag = false;
                                }});
}

// Change_Sound_State undoes the sound part according to the player's settings. The pause is lifted
// separately, by RewardEffect or by the failure callback.
void AdManager::silence() {
    if (SoundManager* s = SoundManager::Instance) {
        s->Effect_State = false;
        s->Stop_Music();
    }
    if (UImanager* ui = UImanager::Instance) ui->pause_flag = true;
}

void AdManager::update() {
    if (ShowReward) RewardEffect();
    if (CloseReward) Change_Sound_State();
    if (BackHome) {
        // Leaving for the lobby, while the interstitial is on screen: the banner goes
        // with the scene, and the way leads through the makers' cross-promotion scene,
        // which goes on to the lobby.
        BackHome = false;
        if (blBannerUse) Admob_Hide_Banner();
        if (Engine* e = world().engine()) e->load_scene(kBackHomeScene);
        return;
    }
    if (rehide_left_ > 0) {
        rehide_left_ -= world().time().delta;
        UImanager* ui = UImanager::Instance;
        Node* home = ui ? ui->HomePanel.resolve() : nullptr;
        Node* simple = simple_ui_.resolve();
        if (!(home && home->active()) && !(simple && simple->active())) {
            if (Platform* p = ctx().platform) p->ads().hide_banner();
            if (Node* b = goBanner.resolve()) b->set_active(false);
        }
    }
}

void AdManager::RewardEffect() {
    UImanager* ui = UImanager::Instance;
    const ads_type kind = tempType;
    tempType = ads_type::none;
    ShowReward = false;
    GameEvents* events = &game_events(world());
    // Counted through the controller's operation, which also reports the "videos
    // watched" ladder to the game services at once.
    auto count = [ui, events] {
        if (!ui) return;
        ui->Increse_ShowAd_count();
        events->achievement_progress.emit();
    };
    auto close = [ui] {
        if (ui) ui->btn_Exit(false);
    };
    auto cooldown = [ui](int slot) {
        if (!ui) return;
        if (Cs_Delay* d = Cs_Delay::Instance(ui->world())) d->BtnClick(slot);
    };
    // The feature that owns the kind hears of the video first (the scratch card sets its
    // doubling before the close pays it).
    auto tell = [events, kind] {
        if (kind != ads_type::none) events->ad_watched.emit(int(kind));
    };
    if (!ui) tell();  // a side scene: its own feature pays (the tower's doubled clear)
    if (ui) {
        switch (kind) {
        case T::none: break;
        case T::free_reward:
        case T::skill_reward:
            ui->Increse_iSam(5);
            start_routine([](AdManager*) -> Routine {
                co_await wait_seconds(0.6f);
                if (Cs_ObjectPool* pool = Cs_ObjectPool::instance)
                    for (int i = 0; i < 5; ++i) pool->SetOn(kRewardEffect, pool->anchor(2), 1, nullptr);
            }(this));
            tell();
            count();
            cooldown(kind == T::free_reward ? 0 : 1);
            break;
        case T::helperup_reward:
        case T::sawup_reward: {
            // A stack of the timed upgrade without Sam; the upgrade's own rule counts it.
            const bool saw = kind == T::sawup_reward;
            if (saw)
                ui->Saw_Ad_Reward();
            else
                ui->Bill_Ad_Reward();
            tell();
            cooldown(saw ? 2 : 3);
            count();
            close();
            break;
        }
        case T::enemy_reward:
            ui->Increse_iSam(ui->enemy_reward_value * 5 - ui->enemy_reward_value);
            tell();
            count();
            close();
            ui->enemy_level_up = false;
            break;
        case T::ax_reward:
            ui->Increse_iSam(12);
            tell();
            count();
            close();
            ui->ax_level_up = false;
            if (ui->iWeaponLevel == 10) ui->Set_Review();  // the tenth axe asks for a rating
            break;
        // Paid by the features that own them, which hear the kind.
        case T::roulette_reward:
        case T::scratch_reward:
            tell();
            count();
            close();
            break;
        case T::toi_reward:
        case T::inv_first_reward:
        case T::inv_get_item:
            tell();
            break;
        case T::Dungeon_reward0:
        case T::Dungeon_reward1:
        case T::Dungeon_reward2:
        case T::ax_Upgrade:
        case T::roll_roulette:
        case T::scratch_ad:
        case T::toi_enter_ad:
            tell();
            count();
            break;
        }
        // What the video paid is on the disk before anything else can happen.
        if (kind != T::none) ui->Savefuc();
        ui->pause_flag = false;
    }
    Change_Sound_State();
}

// Reads both settings afresh, and 0 means on: with effects at 0 and music at 1, effects return and
// the music stays off. Clearing CloseReward stops update from repeating this every frame.
void AdManager::Change_Sound_State() {
    Context& c = ctx();
    const int effects = read_migrated(c, "Load_Effect_State");
    const int music = read_migrated(c, "Load_BG_State");
    if (SoundManager* s = SoundManager::Instance) {
        if (effects == 0) s->Effect_State = true;
        if (music == 0) s->Play_Music(SoundManager::BG_Sound);
    }
    CloseReward = false;
}

void AdManager::interstitialAdshow(std::string_view button) {
    UImanager* ui = UImanager::Instance;
    if (ui) ui->pause_flag = true;
    if (button == "btn_Back_Lobby") {
        if (ui) ui->Set_Skill(true);
        BackHome = true;
    } else {
        BackHome = false;
    }
    if (isNoAds == 1) return;
    Platform* p = ctx().platform;
    if (!p) return;
    // The callback captures no manager pointer and looks up the UI manager when it runs, as the
    // scene may have changed by then. Its result is ignored: the pause ends whether or not an
    // advertisement was shown.
    std::weak_ptr<bool> alive = alive_;
    p->ads().show_interstitial([alive](bool) {
        if (alive.expired()) return;
        if (UImanager* u = UImanager::Instance) u->pause_flag = false;
    });
}

void AdManager::Admob_Show_Banner() {
    // blBannerShow makes repeated requests harmless: a second show or a second hide returns here
    // or at the matching test in Admob_Hide_Banner.
    if (!blBannerUse || blBannerShow || isNoAds == 1) return;
    if (Platform* p = ctx().platform) p->ads().show_banner();
    if (Node* b = goBanner.resolve()) b->set_active(true);
    blBannerShow = true;
}

void AdManager::Admob_Hide_Banner() {
    if (!blBannerUse || !blBannerShow || isNoAds == 1) return;
    if (Platform* p = ctx().platform) p->ads().hide_banner();
    if (Node* b = goBanner.resolve()) b->set_active(false);
    blBannerShow = false;
    rehide_left_ = 3.0f;
}

// Hides the banner directly because Admob_Hide_Banner returns early unless it believes a banner is
// showing. Only this object's fields change here; the stored "no_ads", which start reads, is not
// written.
void AdManager::no_ads_bought() {
    // Paid for: banners and interstitials stop now, not only from the next start.
    if (Platform* p = ctx().platform) p->ads().hide_banner();
    if (Node* b = goBanner.resolve()) b->set_active(false);
    blBannerShow = false;
    blBannerUse = false;
    isNoAds = 1;
}

}  // namespace tr
