#include "platform/desktop_push_inbox.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/log.h"
#include "platform/atomic_file.h"
#include "platform/callback_queue.h"

namespace tr {
namespace fs = std::filesystem;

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
    if (j["data"].size() > limits.max_keys) {
        why = "too many data keys";
        return false;
    }
    for (auto& [k, v] : j["data"].items()) {
        if (!v.is_string()) {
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
    if (start_worker) thread_ = std::thread([this] { worker(); });
}

DesktopPushInbox::~DesktopPushInbox() {
    {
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
        if (wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) return;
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
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::string name = p.filename().string();
        if (name.empty() || name[0] == '.' || name.ends_with(".tmp")) continue;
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
            {
                std::lock_guard lock(mutex_);
                arrived_.push_back(std::move(m));
            }
            move_to(p, "done");
            ++taken;
            continue;
        }
        log_warning("push inbox: " + p.filename().string() + " set aside: " + why);
        move_to(p, "rejected");
    }
    return taken;
}

void DesktopPushInbox::collect() {
    // Every frame: nothing allocated and the lock held for a swap at most.
    {
        std::lock_guard lock(mutex_);
        if (arrived_.empty()) return;
        collected_.swap(arrived_);
    }
    for (auto& m : collected_) post(std::move(m));
    collected_.clear();
}

void DesktopPushInbox::post(PushMessage message) {
    queue_.post([this, m = std::move(message)]() mutable {
        if (listener_) {
            listener_(m);
        } else {
            waiting_.push_back(std::move(m));
        }
    });
}

void DesktopPushInbox::set_listener(std::function<void(const PushMessage&)> listener) {
    listener_ = std::move(listener);
    if (!listener_) return;
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& m : waiting) post(std::move(m));
}

void DesktopPushInbox::deliver(PushMessage message) { post(std::move(message)); }

}  // namespace tr
