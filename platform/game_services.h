#pragma once
// The game-services plugin as the game sees it: sign-in and sign-out, achievements
// (report progress, unlock, show the list), leaderboards (report a score, show) and one
// saved-game slot opened, read and committed with its metadata and a PNG cover. Every
// answer arrives through the platform's pump on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tr {

enum class SlotStatus {
    Ok,
    Empty,        // the slot exists but nothing was committed yet
    Damaged,      // what is stored does not read back whole; nothing is handed over
    NotSignedIn,
    NotOpen,      // read or commit before open
    Failed,       // the service or the disk refused (see the log)
};

struct SavedGameMeta {
    std::string description;
    int64_t played_ms = 0;        // total time played, as the game counts it
    int64_t saved_unix_ms = 0;    // set by the service on commit
};

struct SavedGame {
    std::string data;              // the game's record, handed back byte for byte
    SavedGameMeta meta;
    std::string cover_png;         // PNG bytes of the cover picture (may be empty)
};

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void sign_in(std::function<void(bool ok)> done) = 0;
    virtual void sign_out() = 0;
    virtual bool signed_in() const = 0;

    // percent 0..100; 100 unlocks. Ignored (logged) while signed out.
    virtual void report_achievement(std::string_view id, double percent) = 0;
    void unlock_achievement(std::string_view id) { report_achievement(id, 100.0); }
    virtual void show_achievements() = 0;
    virtual void report_score(std::string_view leaderboard_id, int64_t score) = 0;
    virtual void show_leaderboard(std::string_view leaderboard_id) = 0;
    // What the services hold, for the game's own screens: an achievement's progress
    // (0 when never reported) and a leaderboard's best score (none yet: nullopt).
    virtual double achievement_percent(std::string_view id) const = 0;
    virtual std::optional<int64_t> best_score(std::string_view leaderboard_id) const = 0;

    // Slot names are letters, digits, '_' and '-' (at most 64).
    virtual void open_slot(std::string_view name, std::function<void(SlotStatus)> done) = 0;
    virtual void read_slot(std::function<void(SlotStatus, const SavedGame&)> done) = 0;
    virtual void commit_slot(const SavedGame& game, std::function<void(SlotStatus)> done) = 0;
};

bool valid_slot_name(std::string_view name);

}  // namespace tr
