/*
 * Turns a window placement into a small JSON object and back. Loading requires a valid width and
 * height, but a bad position or fullscreen flag only falls back to centred or windowed, keeping
 * the size. Saving leaves out a centred position, and loading takes its absence as centred.
 */
#include "app/window_memory.h"

#include <nlohmann/json.hpp>

#include "engine/util/log.h"
#include "engine/util/private_files.h"

namespace tr {

namespace {
constexpr int kMaxSide = 16384, kMaxOffset = 100000;
constexpr size_t kMaxFileBytes = 4096;  // a placement is a few dozen bytes
}

std::optional<render::WindowPlacement> load_window_placement(const std::string& path) {
    std::string why;
    std::optional<std::string> text = read_small_file(path, kMaxFileBytes, nullptr, &why);
    if (!text) {
        if (why != "missing") log_warning(why + "; the window opens at its default place");
        return std::nullopt;
    }
    // With exceptions off, malformed text gives a discarded value, which the is_object test turns
    // away.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    auto bad = [&] {
        log_warning("window.json is not a window placement; the window opens at its default place");
        return std::nullopt;
    };
    if (!j.is_object()) return bad();
    render::WindowPlacement p;
    // Sets out only on success. The range is checked in 64 bits before narrowing, so a width of
    // 70000 is refused.
    auto integer = [&](const char* key, int lo, int hi, int& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        int64_t v = it->get<int64_t>();
        if (v < lo || v > hi) return false;
        out = int(v);
        return true;
    };
    if (!integer("width", render::kMinWindowWidth, kMaxSide, p.width) ||
        !integer("height", render::kMinWindowHeight, kMaxSide, p.height))
        return bad();
    // x may already be stored when y fails, so both are reset: x 50 with y 200000 opens centred.
    if (!integer("x", -kMaxOffset, kMaxOffset, p.x) || !integer("y", -kMaxOffset, kMaxOffset, p.y))
        p.x = p.y = render::WindowPlacement::kCentred;
    auto fs = j.find("fullscreen");
    p.fullscreen = fs != j.end() && fs->is_boolean() && fs->get<bool>();
    return p;
}

bool save_window_placement(const std::string& path, const render::WindowPlacement& p) {
    nlohmann::json j = {{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}};
    if (p.x != render::WindowPlacement::kCentred) {
        j["x"] = p.x;
        j["y"] = p.y;
    }
    std::string error;
    if (write_file_atomically(path, j.dump(2) + "\n", error)) return true;
    log_warning("window placement not saved: " + error);
    return false;
}

}  // namespace tr
