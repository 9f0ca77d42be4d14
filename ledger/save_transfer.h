#pragma once
// Carrying the whole progress to another machine without the game services: every key
// of the save in one line of text (for the clipboard) or a file under exports/.
//
//   TRSAVE1.<base64 of the record's JSON>.<BLAKE2b-256 of that base64, hex>
//
// The record is this game's own versioned form ({"game": "timberline-rush", "format": 1,
// "version": "4.70.00", "exported": "...", "keys": {"iDiaPoint": {"int": 5}, ...}}): it
// carries every key, the daily missions, a pending card box, delivered purchase ids and
// one-time package flags included, where the cloud record carries its fixed fields
// only. A text is checked whole before anything changes: its digest (a cut or altered
// text), its form and format (another program's, or a newer game's), every key and
// value (kinds, sizes, and the load-time rules: a value they would have to correct was
// edited), and the keys every save holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/pref_store.h"

namespace tr::ledger {

inline constexpr int kTransferFormat = 1;
inline constexpr size_t kMaxTransferBytes = 8u << 20;  // real saves are a few dozen KiB

// What an import shows beside the current progress before it asks.
struct SaveSummary {
    int64_t play_ms = 0;
    float tree_level = 1;
    int axe_level = 1;
    int sam = 0;
    size_t keys = 0;
};

struct SaveRecord {
    std::string version;   // the game version that wrote it
    std::string exported;  // when, UTC, "2027-01-04T06:30:00Z"
    std::vector<std::pair<std::string, PrefValue>> keys;  // sorted by key
};

std::string export_text(PrefStore& store, std::string_view game_version, std::string_view exported_utc);
// The record of a text, or nullopt with the reason in `why`; nothing is changed.
std::optional<SaveRecord> read_export_text(std::string_view text, std::string& why);

SaveSummary summarize(PrefStore& store);
SaveSummary summarize(const SaveRecord& record);
// "Play time 12 h 5 min, tree level 40, axe level 61, 1,234 Sam" in English, for the
// command line; the lobby builds its own localised lines from the summary.
std::string summary_line(const SaveSummary& s);

// Replaces every key of the store by the record's (keys it does not hold are removed)
// and commits it all at once. False with `why` when the commit failed (then the store
// still holds the old progress on disk).
bool apply_record(PrefStore& store, const SaveRecord& record, std::string& why);

// The moment an export is taken, as its record names it: "2027-01-04T06:30:00Z".
std::string utc_now_text();
// "timberline-rush-2027-01-04-063000.trsave" for the UTC moment "2027-01-04T06:30:00Z".
std::string export_file_name(std::string_view exported_utc);

// Writes an export text (and its line end) to the data folder's exports/ (made
// owner-only) under its dated name, whole or not at all: the file's name within
// exports/, or empty with `error`.
std::string write_export_file(const std::string& data_dir, std::string_view text, std::string_view exported_utc,
                              std::string& error);
// Reads an export file the player names (a link to it is followed; a pipe or device is
// not read), bounded by kMaxTransferBytes; nullopt with `why` otherwise.
std::optional<std::string> read_export_file(const std::string& path, std::string& why);

}  // namespace tr::ledger
