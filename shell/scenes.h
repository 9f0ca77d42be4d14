#pragma once
// The game's scenes by name and build index, and the start-up language choice.
#include <string_view>

namespace tr {

class Engine;

// Registers every scene the game has (build index 0 "BootScene", 1 "GameScene",
// "LobbyScene", "Showcase", ...).
void register_scenes(Engine& engine);
// The scene the application opens first.
std::string_view first_scene_name();
// Picks the language: the --lang code when given (and stores it), else the stored
// "Lan_Code", else the system's language; applies it to the localisation table.
void apply_language_choice(Engine& engine, std::string_view lang_code);

}  // namespace tr
