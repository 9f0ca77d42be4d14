#include "app/data_paths.h"

#include "engine/prefs/save_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tr {

std::string default_user_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/timberline-rush";
    const char* home = std::getenv("HOME");
    // Always absolute, so that no part of it can be read as anything but a file name.
    return absolute_path(std::string(home && *home ? home : ".") + "/.local/share/timberline-rush");
}

bool ensure_private_dir(const std::string& dir, std::string& error) { return make_private_dir(dir, error); }

std::string game_data_dir() {
    if (const char* env = std::getenv("TR_DATA_DIR"); env && *env) return env;
    std::error_code ec;
    // An installed game finds its data beside itself (PREFIX/bin -> PREFIX/share), so
    // an install under any --prefix works.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path beside = exe.parent_path().parent_path() / "share" / "timberline-rush";
        if (std::filesystem::exists(beside / "localization.csv", ec)) return beside.string();
    }
    if (std::filesystem::exists(std::string(TR_SOURCE_DATA_DIR) + "/localization.csv", ec)) return TR_SOURCE_DATA_DIR;
    return TR_INSTALL_DATA_DIR;
}

}  // namespace tr
