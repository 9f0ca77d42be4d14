#pragma once
// The passive bonuses of the item cards the player owns, summed over every card:
// seconds added to a fever, an Auto run and a helper flight, and the percent added to
// each muscle level's 2.5 %. They are read wherever a run starts or a hit is valued,
// always through inventory_passives(), so the inventory has exactly one place to
// fill in.
//
// No item card can be owned yet (the inventory comes later), so in play every total
// is 0. Tests set them to check the rules that add them, and reset them after.
namespace tr {

struct InventoryPassives {
    float flBBong_Percent = 0;   // seconds added to every fever run
    float flMusle_Percent = 0;   // percent added to each muscle level's 2.5 %
    float flHelper_Percent = 0;  // seconds added to every helper flight
    float flAuto_Percent = 0;    // seconds added to every Auto run
};

// The totals of the owned cards (all 0 until cards can be owned).
inline InventoryPassives& inventory_passives() {
    static InventoryPassives totals;
    return totals;
}

}  // namespace tr
