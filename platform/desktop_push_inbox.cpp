#include "platform/desktop_push_inbox.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/log.h"
#include "platform/atomic_file.h"
#include "platform/callback_queue.h"

namespace tr {
namespace fs = std::filesystem;

namespace {

// Names one file as it lies in the inbox: its name, size, change time and inode, hashed
// (FNV-1a, 64 bits) into 16 hex digits. A file dropped again later under the same name
// is another message and gets another receipt.
std::string receipt_of(const fs::path& p) {
    struct stat st{};
    if (::stat(p.c_str(), &st) != 0) return {};
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    const std::string name = p.filename().string();
    mix(name.data(), name.size() + 1);
    const int64_t parts[] = {int64_t(st.st_size), int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec),
                             int64_t(st.st_ino)};
    mix(parts, sizeof parts);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

}  // namespace

// On false, out may be partly filled, because the sender and earlier data entries are stored as
// they pass; use it only when the result is true.
bool parse_push_message(const std::string& text, const PushInboxLimits& limits, PushMessage& out, std::string& why) {
    out = {};
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    if (!j.contains("from") || !j["from"].is_string()) {
        why = "no sender (\"from\")";
        return false;
    }
    out.sender = j["from"].get<std::string>();
    if (out.sender.empty() || out.sender.size() > limits.max_text_bytes) {
        why = "bad sender";
        return false;
    }
    if (!j.contains("data") || !j["data"].is_object()) {
        why = "no \"data\" object";
        return false;
    }
    // With the default limits 32 keys pass and 33 reject the whole message; nothing is cut down to
    // fit.
    if (j["data"].size() > limits.max_keys) {
        why = "too many data keys";
        return false;
    }
    for (auto& [k, v] : j["data"].items()) {
        if (!v.is_string()) {
            // The key has not passed its length check yet, so only its first 64 bytes go into the
            // log line.
            why = "data value of \"" + k.substr(0, 64) + "\" is not a string";
            return false;
        }
        std::string s = v.get<std::string>();
        if (k.empty() || k.size() > limits.max_text_bytes || s.size() > limits.max_text_bytes) {
            why = "data key or value too long";
            return false;
        }
        out.data[k] = std::move(s);
    }
    return true;
}

DesktopPushInbox::DesktopPushInbox(CallbackQueue& queue, std::string folder, bool start_worker, PushInboxLimits limits)
    : queue_(queue), folder_(std::move(folder)), limits_(limits) {
    // Started in the constructor's body, when the mutex, the condition variable and the lists
    // already exist.
    if (start_worker) thread_ = std::thread([this] { worker(); });
}

DesktopPushInbox::~DesktopPushInbox() {
    {
        // Set under the lock so that the worker cannot miss the wake-up between testing stop_ and
        // going to sleep. The join then waits for a scan under way to end.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DesktopPushInbox::worker() {
    // At least one look at the folder, however short the run.
    for (;;) {
        scan_now();
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_ || !answers_.empty(); }) && stop_)
            return;
    }
}

int DesktopPushInbox::scan_now() {
    std::error_code ec;
    // The inbox itself is never a link: the messages moved out of it would otherwise
    // leave (and land in) a folder anywhere on the disk.
    const fs::file_status st = fs::symlink_status(folder_, ec);
    if (fs::is_symlink(st)) {
        Log::once(LogLevel::Warning, "push inbox link " + folder_,
                  "push inbox: " + folder_ + " is a symbolic link, which the game does not follow; no message is read");
        return 0;
    }
    if (!fs::is_directory(st)) return 0;
    move_answered();
    // Files handed over and waiting for the game's answer are not read again. (The names
    // are copied first: the main thread never waits on this look at the disk.)
    std::vector<std::string> waiting;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [name, receipt] : in_flight_) waiting.push_back(name);
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::string name = p.filename().string();
        if (name.empty() || name[0] == '.' || name.ends_with(".tmp")) continue;
        if (std::find(waiting.begin(), waiting.end(), name) != waiting.end()) continue;
        if (it->is_directory(ec)) continue;  // done/ and rejected/
        if (!it->is_regular_file(ec) && !it->is_symlink(ec)) {
            // A pipe or a device is never opened (it could hang the scan): ignored.
            Log::once(LogLevel::Warning, "push inbox special " + p.string(),
                      "push inbox: " + name + " is not a regular file (a pipe or device); it is ignored");
            continue;
        }  // a link is set aside unread
        files.push_back(p);
    }
    // Oldest name first, so messages written in order arrive in order.
    std::sort(files.begin(), files.end());
    if (files.size() > limits_.max_files_per_scan) files.resize(limits_.max_files_per_scan);

    auto move_to = [&](const fs::path& p, const char* sub) {
        std::string err;
        fs::path dir = fs::path(folder_) / sub;
        if (!make_private_dir(dir.string(), err)) {
            log_error("push inbox: " + err);
            fs::remove(p, ec);  // never read the same file again
            return;
        }
        fs::rename(p, dir / p.filename(), ec);
        if (ec) fs::remove(p, ec);
    };
    int taken = 0;
    for (const fs::path& p : files) {
        bool too_large = false;
        std::string why;
        auto text = read_small_file(p.string(), limits_.max_file_bytes, &too_large, &why);
        PushMessage m;
        if (!text) {
            if (too_large) why = "larger than " + std::to_string(limits_.max_file_bytes) + " bytes";
        } else if (parse_push_message(*text, limits_, m, why)) {
            // The file stays until the game has kept the message (move_answered).
            m.receipt = receipt_of(p);
            if (m.receipt.empty()) m.receipt = p.filename().string();
            std::lock_guard lock(mutex_);
            in_flight_[p.filename().string()] = m.receipt;
            arrived_.push_back(std::move(m));
            ++taken;
            continue;
        }
        log_warning("push inbox: " + p.filename().string() + " set aside: " + why);
        move_to(p, "rejected");
    }
    return taken;
}

void DesktopPushInbox::move_answered() {
    std::vector<std::pair<std::string, bool>> answers;
    {
        std::lock_guard lock(mutex_);
        answers.swap(answers_);
    }
    for (auto& [name, kept] : answers) {
        if (kept) {
            std::error_code ec;
            std::string err;
            const fs::path from = fs::path(folder_) / name, dir = fs::path(folder_) / "done";
            if (make_private_dir(dir.string(), err)) fs::rename(from, dir / name, ec);
            if (!err.empty() || ec) {
                log_error("push inbox: " + name + " was kept but cannot move to done; removed");
                fs::remove(from, ec);  // kept in the save: never read it again
            }
        }
        std::lock_guard lock(mutex_);
        in_flight_.erase(name);  // one not kept is read again by the next look
    }
}

void DesktopPushInbox::answered(const PushMessage& message, bool kept) {
    if (message.receipt.empty()) return;  // delivered by hand: no file
    {
        std::lock_guard lock(mutex_);
        for (auto& [name, receipt] : in_flight_)
            if (receipt == message.receipt) {
                answers_.emplace_back(name, kept);
                break;
            }
    }
    wake_.notify_all();
}

void DesktopPushInbox::collect() {
    // Every frame: nothing allocated and the lock held for a swap at most.
    {
        std::lock_guard lock(mutex_);
        if (arrived_.empty()) return;
        // collected_ was left empty by the last call, so the worker gets back an empty list that
        // keeps its storage.
        collected_.swap(arrived_);
    }
    for (auto& m : collected_) post(std::move(m));
    collected_.clear();
}

void DesktopPushInbox::post(PushMessage message) {
    queue_.post([this, m = std::move(message)]() mutable {
        if (listener_) {
            answered(m, listener_(m));
        } else {
            waiting_.push_back(std::move(m));  // its file stays in the inbox meanwhile
        }
    });
}

void DesktopPushInbox::set_listener(PushListener listener) {
    listener_ = std::move(listener);
    if (!listener_) return;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& m : waiting) post(std::move(m));
}

// Joins the same path as the inbox files, so a message handed in directly also waits when there is
// no listener.
void DesktopPushInbox::deliver(PushMessage message) { post(std::move(message)); }

}  // namespace tr
