#pragma once
// Where the game keeps the player's data and where it finds its own data files.
#include <string>

namespace tr {

// $XDG_DATA_HOME/timberline-rush, else ~/.local/share/timberline-rush.
std::string default_user_data_dir();
// Creates the folder (and parents), the folder itself readable by the user only
// (the one maker of data folders, make_private_dir); false with a message.
bool ensure_private_dir(const std::string& dir, std::string& error);
// The game's data/ folder: $TR_DATA_DIR, else the source tree's data/ when run from a
// build tree, else the installed copy.
std::string game_data_dir();

}  // namespace tr
