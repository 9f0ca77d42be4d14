/*
 * Keeps achievements and scores in maps mirrored to services.json, and saved games in one file per
 * slot name. Requests check signed_in_ and open_ when called, hand disk work to the worker, and
 * have their answers posted to the callback queue, so callbacks run at a later pump. The order is
 * sign_in, then open_slot, then read_slot or commit_slot; slot calls made too early are answered
 * with NotSignedIn or NotOpen. The constructor loads the stored progress directly, before the
 * worker has any job.
 */
#include "platform/desktop_game_services.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/util/log.h"
#include "platform/atomic_file.h"
#include "platform/callback_queue.h"

namespace tr {
namespace {

// The newline belongs to the magic, so the JSON header starts right after it and ends at the next
// newline.
constexpr std::string_view kMagic = "TRSLOT1\n";
constexpr size_t kMaxSlotBytes = 16u << 20;    // record plus cover
constexpr size_t kMaxHeaderBytes = 4096;
constexpr size_t kMaxProgressBytes = 1u << 20;

// Hashes a and then b as one run of bytes, so the split between them does not affect the result;
// the header's two sizes fix that split. Bytes are taken as unsigned so that the result does not
// depend on the signedness of char. Changing a constant or the order would make existing slot
// files decode as Damaged.
uint64_t fnv64(std::string_view a, std::string_view b) {
    uint64_t h = 1469598103934665603ull;
    for (std::string_view s : {a, b})
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
    return h;
}

int64_t now_unix_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The name becomes part of a file path, so dots and slashes are refused: "save-1" passes, "a/b"
// and an empty name do not.
bool valid_slot_name(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

DesktopGameServices::DesktopGameServices(CallbackQueue& queue, std::string folder)
    : queue_(queue), folder_(std::move(folder)) {
    load_progress();
}

void DesktopGameServices::sign_in(std::function<void(bool ok)> done) {
    // The scripted answer serves one sign-in and is then cleared; without one the sign-in is meant
    // to succeed.
    bool want = next_sign_in_.value_or(true);
    next_sign_in_.reset();
    worker_.run([this, want, done = std::move(done)]() mutable {
        std::string error;
        bool ok = want;
        if (ok && !make_private_dir(folder_, error)) {
            log_error("game services: " + error);
            ok = false;
        }
        if (!ok) log_warning("game services: sign-in failed");
        // signed_in_ changes inside the posted callback, on the pumping thread, so the other
        // methods can read it without a lock. Until that pump runs they still see the old state.
        queue_.post([this, ok, done = std::move(done)] {
            signed_in_ = ok;
            if (done) done(ok);
        });
    });
}

void DesktopGameServices::load_progress() {
    std::string why;
    auto text = read_small_file(folder_ + "/services.json", kMaxProgressBytes, nullptr, &why);
    if (!text) {
        // A missing file is the normal first start and is not logged.
        if (why != "missing") log_error("game services: " + why + "; achievements start over");
        return;
    }
    // With exceptions turned off, a parse error yields a discarded value, which the is_object test
    // rejects along with valid JSON of another kind.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        log_error("game services: services.json is damaged; achievements start over");
        return;
    }
    if (j.contains("achievements") && j["achievements"].is_object())
        for (auto& [k, v] : j["achievements"].items())
            if (v.is_number()) achievements_[k] = std::clamp(v.get<double>(), 0.0, 100.0);
    if (j.contains("scores") && j["scores"].is_object())
        for (auto& [k, v] : j["scores"].items())
            if (v.is_number_integer()) scores_[k] = v.get<int64_t>();
}

// Writes both maps in full each time. The JSON text is made on the calling thread, so the worker
// gets its own string and never reads the maps while they change.
void DesktopGameServices::store_progress() {
    nlohmann::json j = {{"achievements", achievements_}, {"scores", scores_}};
    worker_.run([folder = folder_, text = j.dump(1)] {
        std::string error;
        if (!make_private_dir(folder, error) || !write_file_atomically(folder + "/services.json", text, error))
            log_error("game services: " + error);
    });
}

void DesktopGameServices::report_achievement(std::string_view id, double percent) {
    if (!signed_in_) {
        log_debug("game services: achievement " + std::string(id) + " not reported (signed out)");
        return;
    }
    // NaN has no place in the ordering that the clamp and the comparison below rely on, so it is
    // dropped here with the infinities.
    if (!std::isfinite(percent)) return;
    double& have = achievements_[std::string(id)];
    double now = std::clamp(percent, 0.0, 100.0);
    // With 40 stored, a report of 25 or 40 writes nothing, while 120 is clamped and stored as 100.
    if (now <= have) return;  // progress never goes back
    have = now;
    store_progress();
}

double DesktopGameServices::achievement(std::string_view id) const {
    auto it = achievements_.find(id);
    return it == achievements_.end() ? 0.0 : it->second;
}

void DesktopGameServices::show_achievements() {
    log_info("game services: achievements list (" + std::to_string(achievements_.size()) + " with progress)");
}

void DesktopGameServices::report_score(std::string_view leaderboard_id, int64_t score) {
    if (!signed_in_) return;
    // A first score is stored whatever its value, even zero or negative. After that a score must
    // beat the stored one, so repeating the best causes no write.
    auto [it, fresh] = scores_.try_emplace(std::string(leaderboard_id), score);
    if (!fresh && score <= it->second) return;
    it->second = score;
    store_progress();
}

std::optional<int64_t> DesktopGameServices::best_score(std::string_view leaderboard_id) const {
    auto it = scores_.find(leaderboard_id);
    // No score yet is told apart from a best score of 0.
    if (it == scores_.end()) return std::nullopt;
    return it->second;
}

void DesktopGameServices::show_leaderboard(std::string_view leaderboard_id) {
    auto best = best_score(leaderboard_id);
    log_info("game services: leaderboard " + std::string(leaderboard_id) +
             (best ? " best " + std::to_string(*best) : std::string(" empty")));
}

std::string DesktopGameServices::slot_path() const { return folder_ + "/" + open_ + ".slot"; }

// Touches no file: it just remembers the name. open_ is set at once, so read_slot may follow
// without waiting for the answer. A refused name leaves the previously open slot open.
void DesktopGameServices::open_slot(std::string_view name, std::function<void(SlotStatus)> done) {
    SlotStatus s = SlotStatus::Ok;
    if (!signed_in_) {
        s = SlotStatus::NotSignedIn;
    } else if (!valid_slot_name(name)) {
        log_error("game services: bad slot name");
        s = SlotStatus::Failed;
    } else {
        open_ = std::string(name);
    }
    queue_.post([s, done = std::move(done)] {
        if (done) done(s);
    });
}

std::string DesktopGameServices::encode_slot(const SavedGame& game) {
    nlohmann::json h = {{"description", game.meta.description},
                        {"played_ms", game.meta.played_ms},
                        {"saved_unix_ms", game.meta.saved_unix_ms},
                        {"data_bytes", game.data.size()},
                        {"cover_bytes", game.cover_png.size()},
                        {"fnv64", fnv64(game.data, game.cover_png)}};
    std::string out(kMagic);
    // Dumping without indentation keeps the header on one line, as newlines inside strings are
    // escaped; decode_slot relies on this to find its end. The replace handler substitutes invalid
    // UTF-8 in the description instead of throwing.
    out += h.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += '\n';
    out += game.data;
    out += game.cover_png;
    return out;
}

// out is emptied first and filled after the last check, so any result but Ok leaves it empty.
SlotStatus DesktopGameServices::decode_slot(const std::string& bytes, SavedGame& out) {
    out = {};
    if (bytes.compare(0, kMagic.size(), kMagic) != 0) return SlotStatus::Damaged;
    size_t eol = bytes.find('\n', kMagic.size());
    if (eol == std::string::npos || eol - kMagic.size() > kMaxHeaderBytes) return SlotStatus::Damaged;
    auto h = nlohmann::json::parse(bytes.substr(kMagic.size(), eol - kMagic.size()), nullptr, false);
    auto uint_of = [&](const char* k) -> std::optional<uint64_t> {
        // A negative or fractional size is not an unsigned number in the parsed JSON, so it counts
        // as absent.
        if (!h.is_object() || !h.contains(k) || !h[k].is_number_unsigned()) return std::nullopt;
        return h[k].get<uint64_t>();
    };
    auto int_of = [&](const char* k) -> std::optional<int64_t> {
        if (!h.is_object() || !h.contains(k) || !h[k].is_number_integer()) return std::nullopt;
        return h[k].get<int64_t>();
    };
    auto data_bytes = uint_of("data_bytes"), cover_bytes = uint_of("cover_bytes"), sum = uint_of("fnv64");
    auto played = int_of("played_ms"), saved = int_of("saved_unix_ms");
    if (!data_bytes || !cover_bytes || !sum || !played || !saved || !h.contains("description") ||
        !h["description"].is_string())
        return SlotStatus::Damaged;
    size_t body = eol + 1;
    // Each size is bounded before the two are added, so the sum cannot wrap. They must then cover
    // the rest of the file exactly: with 120 bytes and the body at 100, sizes 15 and 5 pass, while
    // one byte more or less is Damaged.
    if (*data_bytes > kMaxSlotBytes || *cover_bytes > kMaxSlotBytes ||
        bytes.size() - body != *data_bytes + *cover_bytes)
        return SlotStatus::Damaged;
    SavedGame g;
    g.data = bytes.substr(body, *data_bytes);
    g.cover_png = bytes.substr(body + *data_bytes);
    if (fnv64(g.data, g.cover_png) != *sum) return SlotStatus::Damaged;
    g.meta = {h["description"].get<std::string>(), *played, *saved};
    out = std::move(g);
    return SlotStatus::Ok;
}

void DesktopGameServices::read_slot(std::function<void(SlotStatus, const SavedGame&)> done) {
    using ReadDone = std::function<void(SlotStatus, const SavedGame&)>;
    // The game travels in a shared_ptr because std::function needs a copyable callable; it also
    // keeps the record alive until the pump hands it over by reference.
    auto answer = [q = &queue_](SlotStatus s, std::shared_ptr<SavedGame> game, ReadDone cb) {
        q->post([s, game, cb = std::move(cb)] {
            if (cb) cb(s, *game);
        });
    };
    if (!signed_in_) return answer(SlotStatus::NotSignedIn, std::make_shared<SavedGame>(), std::move(done));
    if (open_.empty()) return answer(SlotStatus::NotOpen, std::make_shared<SavedGame>(), std::move(done));
    // The path is fixed at the call, so a later open_slot or sign_out does not redirect a read
    // already queued.
    worker_.run([answer, path = slot_path(), done = std::move(done)]() mutable {
        auto game = std::make_shared<SavedGame>();
        std::string why;
        auto bytes = read_small_file(path, kMaxSlotBytes + kMaxHeaderBytes + 64, nullptr, &why);
        // Missing is an empty slot; anything else in its place (too large, a pipe, a
        // link) cannot be the saved game.
        SlotStatus s = bytes ? decode_slot(*bytes, *game) : why == "missing" ? SlotStatus::Empty : SlotStatus::Damaged;
        if (!bytes && why != "missing") log_error("game services: " + why);
        if (s == SlotStatus::Damaged) log_error("game services: the saved game " + path + " is damaged");
        answer(s, game, std::move(done));
    });
}

void DesktopGameServices::commit_slot(const SavedGame& game, std::function<void(SlotStatus)> done) {
    auto answer = [q = &queue_](SlotStatus s, std::function<void(SlotStatus)> cb) {
        q->post([s, cb = std::move(cb)] {
            if (cb) cb(s);
        });
    };
    if (!signed_in_) return answer(SlotStatus::NotSignedIn, std::move(done));
    if (open_.empty()) return answer(SlotStatus::NotOpen, std::move(done));
    if (game.data.size() > kMaxSlotBytes || game.cover_png.size() > kMaxSlotBytes) {
        log_error("game services: the saved game is too large to commit");
        return answer(SlotStatus::Failed, std::move(done));
    }
    SavedGame stamped = game;
    // The time of the commit replaces whatever time the caller set, on a copy because game is
    // const.
    stamped.meta.saved_unix_ms = now_unix_ms();
    // The slot is encoded here, on the calling thread, so the worker owns finished bytes and the
    // caller may change or drop its game at once.
    worker_.run([answer, folder = folder_, path = slot_path(), bytes = encode_slot(stamped), done = std::move(done)] {
        std::string error;
        SlotStatus s = SlotStatus::Ok;
        // The folder is ensured before each write, and a failure there skips the write, so error
        // describes the step that failed.
        if (!make_private_dir(folder, error) || !write_file_atomically(path, bytes, error)) {
            log_error("game services: " + error);
            s = SlotStatus::Failed;
        }
        answer(s, done);
    });
}

}  // namespace tr
