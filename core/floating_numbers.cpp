/*
 * Turns hits and rewards into rising, fading labels that are reused instead of recreated. Enabling
 * a number makes it choose its text and path from the game state of that moment, so that state
 * must be set before the pool shows it. It then hands over to play_move, which starts the tweens
 * and the countdown, and update gives the object back when the time is up. Numbers affect each
 * other through the pool manager's newest label and next depth, and through the critical flag of
 * UImanager, which the number showing the hit uses up. The price label at the end works outside
 * the pool.
 */
#include "core/floating_numbers.h"

#include <algorithm>

#include "core/effect_pool.h"
#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/util/number_format.h"
#include "engine/util/random.h"

namespace tr {

namespace {

constexpr std::string_view kRedTag = "[ff0000]";
constexpr std::string_view kWhiteTag = "[ffffff]";
constexpr std::string_view kBonusTag = "[4FDFF4FF](+";

// Column 0 of a saw or bill row: the gauge bonus; rows outside 0-19 read the nearest.
int bonus_of(const std::array<std::array<int, 3>, 20>& table, int row) {
    // The clamp comes before the cast because a negative row cast to size_t would become a huge
    // index; row -3 reads row 0 and row 25 reads row 19.
    return table[size_t(std::clamp(row, 0, 19))][0];
}

// "<tag>+1,234" and, with a bonus, "[4FDFF4FF](+5)".
void write_hit_text(std::string& out, std::string_view tag, int64_t points, bool with_bonus, int bonus) {
    out.clear();
    out += tag;
    out += '+';
    append_grouped(out, points);
    if (with_bonus) {
        out += kBonusTag;
        append_grouped(out, int64_t{bonus});
        out += ')';
    }
}

}  // namespace

// --- PooledNumber ------------------------------------------------------------------

Label* PooledNumber::text_label() {
    // The handle comes first because a helper number's own node is a plain holder, with the label
    // inside it. The kind check is what makes the cast below valid; a node that is not a label
    // gives null.
    if (Label* l = DamageText.resolve()) return l;
    return node().kind() == NodeKind::Label ? static_cast<Label*>(&node()) : nullptr;
}

namespace {

// A number is fully visible for the first half of its rise and fades out over the
// second; once a newer number shows, it drops to a faint copy that fades out quickly
// under the newcomer, so a number a frame (the Auto run, the fever) stays readable.
constexpr float kFadeDelay = 0.5f, kFadeSeconds = 0.5f;
constexpr float kSupersededAlpha = 0.35f, kSupersededSeconds = 0.3f;

// Overwrites the fade settings of a number still on screen. Its position tween and countdown are
// left alone, so it keeps rising and returns to the pool on time. The changed settings stay in the
// tween until play_move restores them at the next showing.
void supersede(Label& older) {
    Tween* t = find_tween(&older, TweenKind::Alpha);
    if (!t) return;
    // Taking the smaller value keeps a number that has already faded to 0.2 from jumping back up
    // to 0.35.
    t->opt.from.x = std::min(older.alpha(), kSupersededAlpha);
    t->opt.to.x = 0;
    t->opt.delay = 0;
    t->opt.seconds = kSupersededSeconds;
    t->reset_to_beginning();
    t->play_forward();
}

}  // namespace

// Expects the text to be set already. The seconds argument sets the length of the move alone; the
// return to the pool is timed by kShowSeconds.
void PooledNumber::play_move(Label& label, Vec3 from, Vec3 to, float seconds) {
    shown_for_ = 0;
    counting_ = true;
    if (Cs_ObjectPool* pool = Cs_ObjectPool::instance) {
        Label* older = pool->newest_number.resolve();
        // The previous label may be destroyed, already back in the pool and hidden, or this very
        // label handed out again; none of these may be dimmed.
        if (older && older != &label && older->active()) supersede(*older);
        pool->newest_number = &label;
        // The newest is drawn over every older one.
        if (pool->next_number_depth > 1'000'000) pool->next_number_depth = Cs_ObjectPool::kFirstNumberDepth;
        // The depth goes on this node, which is the holder for a helper number and the label
        // itself for the others. Successive numbers get 20, 21, 22 and so on; after 1,000,000 the
        // count starts again at 20.
        node().depth = pool->next_number_depth++;
    }
    // The label may have been superseded during its last showing, which left a short, faint fade
    // in the tween, so the full fade is written back before the replay.
    if (Tween* t = find_tween(&label, TweenKind::Alpha)) {
        t->opt.from.x = 1;
        t->opt.to.x = 0;
        t->opt.delay = kFadeDelay;
        t->opt.seconds = kFadeSeconds;
    }
    if (Tween* t = find_tween(&label, TweenKind::Position)) {
        t->opt.from = from;
        t->opt.to = to;
        t->opt.seconds = seconds;
        t->reset_to_beginning();
        t->play_forward();
    } else {
        // Without a position tween the label stands still at its start, and the countdown still
        // returns it.
        label.position = from;
    }
    if (Tween* t = find_tween(&label, TweenKind::Alpha)) {
        t->reset_to_beginning();
        t->play_forward();
    }
}

void PooledNumber::update() {
    if (!counting_) return;
    shown_for_ += world().time().delta;
    if (shown_for_ < kShowSeconds) return;
    // Stopping the count first means the object is given back once per showing. With frames of 0.4
    // s the sum goes 0.4, 0.8, 1.2, and the third update returns it.
    counting_ = false;
    Node* parent = node().parent();
    if (Cs_ObjectPool::instance)
        Cs_ObjectPool::instance->SetOff(&node(), parent);
    else
        node().set_active(false);
}

// --- Effect ------------------------------------------------------------------------

void Effect::on_enable() {
    if (!blStart) {
        blStart = true;
        return;
    }
    Label* label = text_label();
    if (!label) return;
    const std::string& scene = world().scene_name();
    if (scene == "Dungeon")
        show_in_dungeon(*label);
    else if (scene == "ToIScene")
        show_in_tower(*label);
    else
        show_in_game(*label);
}

// The start lies around x = 20 at y = -144. A normal hit climbs 54 units to -90, a critical one
// 134 to -10 with a wider sideways spread. In burning mode the end lies to the right instead, so
// that a dense stream of numbers fans out. Without a UImanager the number reads "+0" in white.
void Effect::show_in_game(Label& label) {
    UImanager* ui = UImanager::Instance;
    Random& r = *ctx().random;
    const bool critical = ui && ui->bCretical;
    const bool burning = ui && ui->burningMode;
    Vec3 from{float(r.range(-20, 20) + 20), -144, 0};
    Vec3 to;
    if (!burning)
        to = critical ? Vec3{float(r.range(-80, 80) + 20), -10, 0} : Vec3{float(r.range(-40, 40) + 20), -90, 0};
    else
        to = critical ? Vec3{float(r.range(20, 560) + 20), -70, 0} : Vec3{float(r.range(50, 280) + 20), -90, 0};
    // The flag belongs to the hit this number shows; during the fever every hit is
    // critical, so it stays set.
    if (critical && !ui->bax_up) ui->bCretical = false;

    // Burning implies that ui is set, so the saw lookups below can use it without another check.
    const bool saw = burning && ui->bactive_Upgrade_Saw;
    write_hit_text(text_, critical ? kRedTag : kWhiteTag, ui ? ui->DumpAddPoint : 0, saw,
                   saw ? bonus_of(ui->Upgrade_Saw_Array, ui->iSaw_level) : 0);
    label.set_text(text_);
    label.color = kWhite;
    play_move(label, from, to);
}

// The red comes from the label's colour here, not from a tag in the text. A dungeon_damage of 150
// reads "+1,500", or "+3,000" with the ad reward.
void Effect::show_in_dungeon(Label& label) {
    label.set_scale(1.3f);
    label.color = Color{1, 0, 0, 1};
    text_.assign("+");
    const GameSession& s = game_session(world());
    append_grouped(text_, s.dungeon_damage * (s.dungeon_ad_reward ? 20 : 10));
    label.set_text(text_);
    // The move starts from wherever the pool placed the label, so it has to be placed before it is
    // shown.
    play_move(label, label.position, Vec3{-410, 320, 0});
}

void Effect::show_in_tower(Label& label) {
    Random& r = *ctx().random;
    Vec3 from{float(r.range(-20, 20) + 20), 10, 0};
    Vec3 to{float(r.range(-40, 40) + 20), 44, 0};
    text_.assign("+");
    append_grouped(text_, game_session(world()).tower_power);
    label.set_text(text_);
    label.color = kWhite;
    play_move(label, from, to);
}

// --- HelperDamage ------------------------------------------------------------------

void HelperDamage::on_enable() {
    if (!blStart) {
        blStart = true;
        return;
    }
    Label* label = text_label();
    if (!label) return;
    UImanager* ui = UImanager::Instance;
    Random& r = *ctx().random;
    RandFrom = r.range(-20, 20);
    // Read into a local before the flag is cleared below, because the text colour still depends on
    // it. The flag is the one Effect also reads, so clearing it keeps the next number from turning
    // red for the same hit.
    const bool critical = ui && ui->bCretical;
    // Paths centre on x = 80, measured inside the holder: a normal strike rises 60 units from y =
    // 10, a critical one 80.
    Vec3 from{float(RandFrom + 80), 10, 0};
    Vec3 to;
    if (critical) {
        Randto = r.range(-80, 80);
        to = {float(Randto + 80), 90, 0};
        if (!ui->bax_up) ui->bCretical = false;
    } else {
        Randto = r.range(-40, 40);
        to = {float(Randto + 80), 70, 0};
    }
    label->set_text(GetThousandCommaText(critical ? kRedTag : kWhiteTag));
    label->color = kWhite;
    play_move(*label, from, to);
}

const std::string& HelperDamage::GetThousandCommaText(std::string_view color) {
    UImanager* ui = UImanager::Instance;
    const bool bill = ui && ui->bHelper_ad_bill;
    write_hit_text(text_, color, ui ? ui->DumpAddPoint : 0, bill,
                   bill ? bonus_of(ui->Helper_Ad_array, ui->iHelper_ad_bill_level) : 0);
    return text_;
}

// --- RewardEffect ------------------------------------------------------------------

void RewardEffect::on_enable() {
    if (!blStart) {
        blStart = true;
        return;
    }
    Label* label = text_label();
    if (!label) return;
    // A copy is needed since replaying the tween moves the label itself. A label placed at y = 200
    // ends at 250.
    Vec3 at = label->position;
    play_move(*label, at, Vec3{at.x, at.y + 50, at.z});
}

// --- EffectManager -----------------------------------------------------------------

void EffectManager::CreateLabelEffect() {
    Label* l = LabelEffect.resolve();
    UImanager* ui = UImanager::Instance;
    if (!l || !ui) return;
    NumberText price = format_n0(ui->needIpoint);
    // Two characters are reserved in front of the digits, so the longest number still fits. The
    // text is passed on with its exact length and needs no terminator.
    char buf[NumberText::kCapacity + 2] = {'-', ' '};
    std::copy(price.data, price.data + price.size, buf + 2);
    l->set_text(std::string_view(buf, size_t(price.size) + 2));
    l->set_active(true);
    for (TweenKind k : {TweenKind::Alpha, TweenKind::Position})
        if (Tween* t = find_tween(l, k)) {
            // Rewinding first makes a second purchase restart the effect from its beginning even
            // while the first is still playing.
            t->reset_to_beginning();
            t->play_forward();
        }
}

}  // namespace tr
