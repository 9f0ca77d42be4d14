#pragma once
// Game services on the desktop: sign-in always answers (or as an automation script
// said), achievement progress and best scores are kept in "services.json", and the
// saved-game slot is one file "<name>.slot" holding the metadata, the record and the
// cover, with a checksum; all in a folder given by the settings (default: the data
// folder's "saved_games"), each written atomically by a worker thread, so the frame
// never waits on the disk.
//
// Slot file: "TRSLOT1\n", one JSON header line {"description","played_ms",
// "saved_unix_ms","data_bytes","cover_bytes","fnv64"}, then the record, then the cover.
#include <map>
#include <optional>
#include <string>

#include "platform/game_services.h"
#include "platform/io_worker.h"

namespace tr {

class CallbackQueue;

class DesktopGameServices final : public GameServices {
public:
    DesktopGameServices(CallbackQueue& queue, std::string folder);

    void sign_in(std::function<void(bool ok)> done) override;
    void sign_out() override { signed_in_ = false; open_.clear(); }
    bool signed_in() const override { return signed_in_; }
    void report_achievement(std::string_view id, double percent) override;
    void show_achievements() override;
    void report_score(std::string_view leaderboard_id, int64_t score) override;
    void show_leaderboard(std::string_view leaderboard_id) override;
    void open_slot(std::string_view name, std::function<void(SlotStatus)> done) override;
    void read_slot(std::function<void(SlotStatus, const SavedGame&)> done) override;
    void commit_slot(const SavedGame& game, std::function<void(SlotStatus)> done) override;

    void set_next_sign_in(bool ok) { next_sign_in_ = ok; }
    double achievement(std::string_view id) const;         // 0 when never reported
    double achievement_percent(std::string_view id) const override { return achievement(id); }
    std::optional<int64_t> best_score(std::string_view leaderboard_id) const override;
    const std::string& folder() const { return folder_; }
    // Waits for the file work given so far (tests); the answers come with the pump.
    void flush() { worker_.wait_idle(); }

    // The slot file's text and its reading; exposed for the tests of damage.
    static std::string encode_slot(const SavedGame& game);
    static SlotStatus decode_slot(const std::string& bytes, SavedGame& out);

private:
    void load_progress();
    void store_progress();
    std::string slot_path() const;

    CallbackQueue& queue_;
    std::string folder_;
    bool signed_in_ = false;
    std::optional<bool> next_sign_in_;
    std::string open_;  // the open slot's name
    std::map<std::string, double, std::less<>> achievements_;
    std::map<std::string, int64_t, std::less<>> scores_;
    IoWorker worker_;  // last: finishes its writes before the rest goes
};

}  // namespace tr
