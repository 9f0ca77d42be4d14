#pragma once
// The lobby's way to carry the progress by hand: Export and Import in the settings.
// Export copies the save's text to the clipboard and writes it to a dated file in the
// data folder's exports/; Import reads an export from the clipboard, shows it beside
// the current progress and asks, then (the current save kept as a spare copy) writes
// it to the store, where the chopping screen reads it when Play is pressed.
#include "core/scene_module.h"

namespace tr {

void build_lobby_save_transfer(SceneBuild& b);

}  // namespace tr
