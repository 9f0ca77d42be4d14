#pragma once
// Small files the desktop services keep (saved-game slot, unconsumed purchases,
// achievements): written whole to a temporary file beside the target, flushed to the
// disk, then renamed over it, so a crash leaves either the old file or the new one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tr {

// false (and error set) when any step fails; the old file is then untouched.
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string& error);
// The whole file, or nothing when it is missing, unreadable or larger than max_bytes
// (too_large is set then).
std::optional<std::string> read_small_file(const std::string& path, size_t max_bytes, bool* too_large = nullptr);
// Creates the folder and its parents (mode 0700 for new ones); false if it cannot exist.
bool make_folder(const std::string& path, std::string& error);

}  // namespace tr
