#pragma once
// The window's size, position and fullscreen flag, kept in the data folder
// ("window.json") so the next start opens the window where the player left it.
#include <optional>
#include <string>

#include "render/backend/window_backend.h"

namespace tr {

// Nothing when the file is missing or not a placement this game wrote (a bad file is
// logged and ignored: the window then opens centred at its default size).
std::optional<render::WindowPlacement> load_window_placement(const std::string& path);
// Written whole or not at all (a temporary file renamed over the old one).
bool save_window_placement(const std::string& path, const render::WindowPlacement& p);

}  // namespace tr
