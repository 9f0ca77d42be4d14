/*
 * Models the item cards: saved levels become a table of cards and four passive totals, weighted
 * draws pick ids, and grants raise levels. Load fills lstAllItem, which is indexed by id, and
 * copies its owned entries into lstActiveItem in view order, so a change to an owned card has to
 * reach both lists. Draws only return ids; Reward applies one, adds its rate to the totals in the
 * game session and writes its keys. Load has to run before Reward, which refuses every id while
 * the table is empty.
 */
#include "growth/inventory_items.h"

#include <algorithm>
#include <memory>

#include "core/game_events.h"
#include "core/save_rules.h"
#include "core/scene_module.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "engine/util/random.h"

namespace tr {

namespace inventory_items {

using C = InventoryItemInfo::E_Class;

// The tests rise, so each needs only its upper bound: 130 stops at B and 131 goes on to A. Ids -5
// to 0 pass the range test and count as C.
C class_of(int id) {
    if (id < kFirstId || id > kLastId) return C::NONE;
    if (id <= 80) return C::C_CLASS;
    if (id <= 130) return C::B_CLASS;
    if (id <= 150) return C::A_CLASS;
    return C::S_CLASS;
}

float rate_of(C c) {
    switch (c) {
        case C::C_CLASS: case C::B_CLASS: return 0.01f;
        case C::A_CLASS: case C::S_CLASS: return 0.025f;
        default: return 0.f;
    }
}

// Points into p, so callers add to the total in place. NONE and SS_CLASS have no total and give
// null, which callers test before adding.
float* total_of(InventoryPassives& p, C c) {
    switch (c) {
        case C::C_CLASS: return &p.flBBong_Percent;
        case C::B_CLASS: return &p.flMusle_Percent;
        case C::A_CLASS: return &p.flHelper_Percent;
        case C::S_CLASS: return &p.flAuto_Percent;
        default: return nullptr;
    }
}

std::string level_key(int id) { return "InvItem" + std::to_string(id); }
std::string reward_key(int id) { return "InvItem" + std::to_string(id) + "Reward"; }

}  // namespace inventory_items

namespace {

namespace ii = inventory_items;
using Class = InventoryItemInfo::E_Class;

constexpr int kLevelCap = 1'000'000;  // far beyond any number of boxes

// names puts the level key and the reward key of an id side by side, so an even index takes
// kLevelCap and an odd one 1. Both lists are built on the first call and kept.
const std::vector<SaveKeyRule>& card_rules() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int id = ii::kFirstId; id <= ii::kLastId; ++id) {
            v.push_back(ii::level_key(id));
            v.push_back(ii::reward_key(id));
        }
        return v;
    }();
    static const std::vector<SaveKeyRule> rules = [] {
        std::vector<SaveKeyRule> v;
        for (size_t i = 0; i < names.size(); ++i)
            v.push_back({names[i], SavedAs::Int, 0, i % 2 == 0 ? double(kLevelCap) : 1.0, 0});
        return v;
    }();
    return rules;
}

struct Band {
    Class c;
    int first, last;
    float ads_top, sam_top;  // r at most this picks the band (r from 0 to 100)
};
// Tops are cumulative and the first match wins, so a class's chance is its top minus the one
// before. A video draw gives S 0.5, A 4.5, B 20 and C 75 percent; a paid one 1, 9, 35 and 55. The
// order must stay rising.
constexpr Band kBands[] = {
    {Class::S_CLASS, 151, 166, 0.5f, 1.f},
    {Class::A_CLASS, 131, 150, 5.f, 10.f},
    {Class::B_CLASS, 81, 130, 25.f, 45.f},
    {Class::C_CLASS, -5, 80, 100.f, 100.f},
};

}  // namespace

Cs_InventoryData* Cs_InventoryData::Instance(World& w) {
    Node* n = w.find("Cs_InventoryData");
    Cs_InventoryData* d = n ? n->get<Cs_InventoryData>() : nullptr;
    if (!d) log_error("DataManager == null!");
    return d;
}

const InventoryItemInfo* Cs_InventoryData::card(int id) const {
    const int at = id - ii::kFirstId;
    return at >= 0 && size_t(at) < lstAllItem.size() ? &lstAllItem[size_t(at)] : nullptr;
}

void Cs_InventoryData::Load() {
    PrefStore* prefs = ctx().prefs;
    InventoryPassives& totals = game_session(world()).passives;
    // Cleared first, because the loop adds to the totals and a second Load would count every level
    // twice.
    totals = {};
    lstAllItem.clear();
    lstActiveItem.clear();
    for (int id = ii::kFirstId; id <= ii::kLastId; ++id) {
        InventoryItemInfo c{id, 0, 0, ii::class_of(id)};
        if (prefs) {
            c.inLv = std::clamp(prefs->get_int(ii::level_key(id), 0), 0, kLevelCap);
            c.inReward = c.inLv > 0 ? std::clamp(prefs->get_int(ii::reward_key(id), 0), 0, 1) : 0;
        }
        lstAllItem.push_back(c);
        if (c.inLv > 0) {
            lstActiveItem.push_back(c);
            if (float* t = ii::total_of(totals, c.e_Class)) *t += float(c.inLv) * ii::rate_of(c.e_Class);
        }
    }
    if (TempSort != E_Sort::NONE) sort_cards(lstActiveItem, shown_order());
    view_changed.emit();
}

// One number picks the class, a second the card within it. For r = 7 a video draw passes S and A
// and stops at B, while a paid draw stops at A.
int Cs_InventoryData::Pick_Inventory_Item(E_RewardType rewardType) {
    Random* rnd = ctx().random;
    if (!rnd || (rewardType != E_RewardType::SAM && rewardType != E_RewardType::ADS)) return 0;
    const float r = rnd->range(0.f, 100.f);
    for (const Band& b : kBands)
        if (r <= (rewardType == E_RewardType::ADS ? b.ads_top : b.sam_top)) return rnd->range(b.first, b.last + 1);
    return 0;
}

// True when the id is not in the list yet, so true means the draw can be kept.
bool Cs_InventoryData::Check_List(const std::vector<InventoryRewardInfo>& list, int TempIDX) {
    return std::none_of(list.begin(), list.end(), [&](const InventoryRewardInfo& r) { return r.inIDX == TempIDX; });
}

// An id already drawn is thrown away and drawn again, class included, so the cards of one box all
// differ.
std::vector<InventoryRewardInfo> Cs_InventoryData::PickReward(E_RewardType rewardType, int count) {
    std::vector<InventoryRewardInfo> out;
    // At most the 172 cards there are; another reward type only ever draws id 0.
    count = std::clamp(count, 0, rewardType == E_RewardType::NONE ? 1 : ii::kCardCount);
    while (int(out.size()) < count) {
        const int id = Pick_Inventory_Item(rewardType);
        if (Check_List(out, id)) out.push_back({id});
    }
    return out;
}

void Cs_InventoryData::PassivePercent(Class c) {
    if (float* t = ii::total_of(game_session(world()).passives, c)) *t += ii::rate_of(c);
}

void Cs_InventoryData::save_card(const InventoryItemInfo& c) {
    if (PrefStore* p = ctx().prefs) {
        p->set_int(ii::level_key(c.inIDX), c.inLv);
        p->set_int(ii::reward_key(c.inIDX), c.inReward);
    }
}

void Cs_InventoryData::Reward(int IDX) {
    const int at = IDX - ii::kFirstId;
    if (at < 0 || size_t(at) >= lstAllItem.size()) {
        log_warning("no item card " + std::to_string(IDX) + " to grant");
        return;
    }
    InventoryItemInfo& c = lstAllItem[size_t(at)];
    Analytics* a = ctx().analytics;
    if (c.inLv <= 0) {
        c = {IDX, 1, 1, ii::class_of(IDX)};
        lstActiveItem.push_back(c);
        // The all-cards view keeps the owned cards in id order; a sorted view is put in order at
        // the end.
        if (TempSort == E_Sort::NONE) sort_cards(lstActiveItem, E_Sort::INDEX);
        if (a) a->event("Get_Inventory_Item_" + std::to_string(IDX));
    } else {
        c.inLv = std::min(c.inLv + 1, kLevelCap);
        for (InventoryItemInfo& e : lstActiveItem)
            if (e.inIDX == IDX) e.inLv = c.inLv;
        if (a) a->event("Inventory_Item_" + std::to_string(IDX) + "_" + std::to_string(c.inLv));
    }
    PassivePercent(c.e_Class);
    save_card(c);
    // A sorted view keeps the order it had, with the new card or level in its place.
    if (TempSort != E_Sort::NONE) sort_cards(lstActiveItem, shown_order());
    view_changed.emit();
}

// TempSort is one step ahead in the cycle INDEX, RANK, LEVEL, so the order on screen is the step
// before: RANK next means INDEX now.
Cs_InventoryData::E_Sort Cs_InventoryData::shown_order() const {
    switch (TempSort) {
        case E_Sort::NONE: return E_Sort::NONE;
        case E_Sort::RANK: return E_Sort::INDEX;
        case E_Sort::LEVEL: return E_Sort::RANK;
        case E_Sort::INDEX: return E_Sort::LEVEL;
    }
    return E_Sort::NONE;
}

void Cs_InventoryData::sort_cards(std::vector<InventoryItemInfo>& cards, E_Sort order) {
    using I = const InventoryItemInfo&;
    switch (order) {
        case E_Sort::NONE:
        case E_Sort::INDEX: std::sort(cards.begin(), cards.end(), [](I a, I b) { return a.inIDX < b.inIDX; }); break;
        case E_Sort::RANK: std::sort(cards.begin(), cards.end(), [](I a, I b) { return a.inIDX > b.inIDX; }); break;
        // Equal levels fall back to the id, since std::sort may otherwise leave them in any order.
        case E_Sort::LEVEL:
            std::sort(cards.begin(), cards.end(),
                      [](I a, I b) { return a.inLv != b.inLv ? a.inLv > b.inLv : a.inIDX < b.inIDX; });
            break;
    }
}

void Cs_InventoryData::Sort_Active_List() {
    const E_Sort apply = TempSort == E_Sort::NONE ? E_Sort::INDEX : TempSort;
    sort_cards(lstActiveItem, apply);
    TempSort = apply == E_Sort::INDEX ? E_Sort::RANK : apply == E_Sort::RANK ? E_Sort::LEVEL : E_Sort::INDEX;
    view_changed.emit();
}

void Cs_InventoryData::All_List() {
    TempSort = E_Sort::NONE;
    sort_cards(lstActiveItem, E_Sort::INDEX);
    view_changed.emit();
}

// Clears the flag in both lists and saves it; the payment itself is the caller's. A card not owned
// is ignored.
void Cs_InventoryData::Change_First_Reward(int IDX) {
    const int at = IDX - ii::kFirstId;
    if (at < 0 || size_t(at) >= lstAllItem.size() || lstAllItem[size_t(at)].inLv <= 0) return;
    lstAllItem[size_t(at)].inReward = 0;
    for (InventoryItemInfo& e : lstActiveItem)
        if (e.inIDX == IDX) e.inReward = 0;
    save_card(lstAllItem[size_t(at)]);
    view_changed.emit();
}

void build_inventory_items(SceneBuild& b) {
    add_save_key_rules(card_rules());
    b.world.create("Cs_InventoryData")->attach(std::make_unique<Cs_InventoryData>());
}

void wire_inventory_items(SceneBuild& b) {
    World* w = &b.world;
    // The totals are summed from the saved cards once the save is read, before the
    // boosts or a hit read them.
    module_connections(b.world, "inventory_items") += game_events(b.world).save_loaded.connect([w] {
        if (Cs_InventoryData* d = Cs_InventoryData::Instance(*w)) d->Load();
    });
}

}  // namespace tr
