#pragma once
// Test helper: a scene must ask for no sprite the painter does not know and no
// localisation key the table lacks. Returns the offending names (empty = clean).
#include <string>
#include <vector>

namespace tr {
class World;

std::vector<std::string> unknown_sprites(World& world);
std::vector<std::string> missing_text_keys(World& world);

}  // namespace tr
