#pragma once
// Costumes: fourteen looks for the lumberjack, 500 Sam each, bought once and worn at
// any time. The worn costume picks his three pose pictures (WearingPlayer). A new
// player owns and wears one costume chosen by the game's language.
//
// Cs_Custom is the controller (one per game scene, on the node "Cs_Custom"); each of
// the fourteen views on the costume panel ("Custom0" … "Custom13") carries a
// Cs_CustomItem with its three buttons (buy, wear, worn) of which one shows.
//
// Saved: "custom_purchase" + index (1 when owned) and "custom_wearing" (the worn
// index). Values an older version left in the plain store move to the encrypted one.
// A purchase is on disk (Sam spent, costume owned and worn) before it is shown.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace tr {

struct SceneBuild;
class PrefStore;

inline constexpr int kCostumeCount = 14;
inline constexpr int32_t kCostumePrice = 500;

// Preview sprite of each costume (the idle pose of its picture set).
inline constexpr std::array<std::string_view, kCostumeCount> kCostumePreview = {
    "p1_1", "p2_1", "p4_1", "p5_1", "p3_1", "p6_1", "p7_1",
    "p8_1", "p9_1", "p10_1", "p11_1", "p12_1", "p13_1", "p14_1"};

// One costume's data.
struct Custom {
    int32_t inPrice = kCostumePrice;
    std::string stSpriteName;
    int32_t isPurchase = 0;
};

namespace costumes {
// The free first costume of a language code ("Lan_Code"): Korean 0, Japanese 2,
// Chinese 1, Vietnamese 3, any other 4.
int free_costume_of_language(int lan_code);
std::string purchase_key(int index);  // "custom_purchase" + index
// Moves `key` from the plain store into the encrypted one (the plain copy is dropped
// once the encrypted store has it on disk). No plain store: nothing happens.
void migrate_key(PrefStore& secure, PrefStore* plain, std::string_view key);
}  // namespace costumes

class Cs_CustomItem;

class Cs_Custom : public Behaviour {
public:
    static Cs_Custom* instance(World& w);  // the scene's controller, or null (logged)

    std::vector<Handle<Node>> lstCustom;  // the 14 views in index order
    std::array<std::string, kCostumeCount> arr_stSpriteName;
    Handle<Node> currentItem;             // view of the worn costume
    int inCurrentPlayer = 0;              // index of the worn costume
    Handle<Node> goPnCustom;              // the costume panel

    void OpenPanel();
    void Initialize();       // free costume if due, then the list and the worn costume
    void Default_Custom();   // grants the free first costume (only without "custom_wearing")
    Cs_CustomItem* item(int index) const;
};

class Cs_CustomItem : public Behaviour {
public:
    int32_t inPrice = kCostumePrice;
    int32_t inPurchase = 0;
    int inIndex = 0;
    Handle<Button> goBtnPurchase, goBtnWear, goBtnWearing;
    Handle<Label> lbBtnInfo;
    Handle<Sprite> sprCustom, sprSam;

    void Set(const Custom& custom);
    void Mng_Button(int purchase);  // 0 not owned, 1 owned, 2 worn
    void Btn_Wearing();
    void Btn_Purchase();
    int state() const { return state_; }

private:
    int state_ = 0;
};

void build_costumes(SceneBuild& b);
void wire_costumes(SceneBuild& b);

}  // namespace tr
