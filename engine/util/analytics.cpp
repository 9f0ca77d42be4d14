/*
 * Records game events in two ways: as JSON lines appended to a size-limited file, or as lists in
 * memory that can be queried. In the file version, the event and purchase methods build an ordered
 * object, cut its texts and pass it to write_line, which opens the file on first use and rotates
 * it before a line that would exceed the limit. A failed open ends logging for that object, while
 * a failed rotation only ends further rotations. The in-memory version stores texts uncut.
 */
#include "engine/util/analytics.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/util/clock.h"
#include "engine/util/log.h"

namespace tr {
namespace {

constexpr size_t kMaxText = 256;

// Counts bytes, not characters: a 300-byte name keeps its first 256, and a multi-byte character
// across that edge is split. dump_line then writes a replacement character for the broken piece.
std::string bounded(std::string_view s) { return std::string(s.substr(0, kMaxText)); }

// An indent of -1 puts the whole object on one line, and line breaks inside texts are escaped, so
// one event stays one line of the file.
std::string dump_line(nlohmann::ordered_json& j) {
    // Replace, not throw, on invalid UTF-8: event texts may come from outside.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Both limits are raised to at least 1, so rotate() has a FILE.1 to move to. The clock is kept as
// a pointer and must stay valid while events are logged; with null the time is written as 0.
JsonLinesAnalytics::JsonLinesAnalytics(std::string path, const DeviceClock* clock, uint64_t max_bytes, int keep)
    : path_(std::move(path)), clock_(clock), max_bytes_(std::max<uint64_t>(1, max_bytes)), keep_(std::max(1, keep)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_) std::fclose(file_);
}

bool JsonLinesAnalytics::open() {
    file_ = open_private_append(path_);  // owner-only, never through a link
    if (!file_) {
        // Stops write_line from trying again for later events.
        failed_ = true;
        Log::once(LogLevel::Warning, "analytics file " + path_, "analytics file cannot be opened: " + path_);
        return false;
    }
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(path_, ec);
    // Counting starts from what the file already holds, so the limit also covers lines from
    // earlier runs.
    size_ = ec ? 0 : size;
    return true;
}

// FILE.(keep) goes, every FILE.i moves to FILE.(i+1), FILE becomes FILE.1.
void JsonLinesAnalytics::rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    auto older = [this](int i) { return path_ + "." + std::to_string(i); };
    std::filesystem::remove(older(keep_), ec);
    // Going from the oldest down frees a name before it is needed. With keep_ 3, .3 is removed, .2
    // becomes .3, .1 becomes .2 and the current file becomes .1. With keep_ 1 the loop does
    // nothing.
    for (int i = keep_ - 1; i >= 1; --i) {
        if (std::filesystem::exists(older(i), ec)) std::filesystem::rename(older(i), older(i + 1), ec);
    }
    std::filesystem::rename(path_, older(1), ec);
    // ec now holds the result of the last rename alone. If the current file could not be moved,
    // the flag keeps write_line from closing and reopening it for each further line.
    if (ec) {
        rotation_failed_ = true;
        Log::once(LogLevel::Warning, "analytics rotate " + path_,
                  "analytics file cannot be rotated (" + ec.message() + "); it keeps growing: " + path_);
    }
    // Sets size_ anew from whatever is now at path_. It can fail and leave file_ null, which the
    // caller checks.
    open();
}

void JsonLinesAnalytics::write_line(const std::string& line) {
    if (failed_) return;
    if (!file_ && !open()) return;
    uint64_t bytes = line.size() + 1;
    // With a limit of 100 and size_ 85, a line of 14 characters makes exactly 100 and still fits;
    // at size_ 90 it makes 105 and rotates first. An empty file is not rotated, so a line longer
    // than the limit is written whole.
    if (!rotation_failed_ && size_ > 0 && size_ + bytes > max_bytes_) {
        rotate();
        if (!file_) return;
    }
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Hands the line to the system at once, so it is not lost from the buffer if the game crashes.
    std::fflush(file_);
    size_ += bytes;
}

void JsonLinesAnalytics::event(std::string_view name) {
    nlohmann::ordered_json j;
    // Keys are written in the order they are added here, so a line begins with its time and event
    // name.
    j["t"] = clock_ ? clock_->now_unix_ms() : 0;
    j["event"] = bounded(name);
    write_line(dump_line(j));
}

void JsonLinesAnalytics::event(std::string_view name, std::string_view param, int64_t value) {
    nlohmann::ordered_json j;
    j["t"] = clock_ ? clock_->now_unix_ms() : 0;
    j["event"] = bounded(name);
    j["param"] = bounded(param);
    j["value"] = value;
    write_line(dump_line(j));
}

void JsonLinesAnalytics::event(std::string_view name, std::string_view param, std::string_view value) {
    nlohmann::ordered_json j;
    j["t"] = clock_ ? clock_->now_unix_ms() : 0;
    j["event"] = bounded(name);
    j["param"] = bounded(param);
    j["value"] = bounded(value);
    write_line(dump_line(j));
}

void JsonLinesAnalytics::purchase(std::string_view product, std::string_view price_text,
                                  std::string_view currency, std::string_view transaction_id) {
    nlohmann::ordered_json j;
    j["t"] = clock_ ? clock_->now_unix_ms() : 0;
    j["event"] = "purchase";
    j["product"] = bounded(product);
    // The price stays the text it was given and is not parsed into a number.
    j["price"] = bounded(price_text);
    j["currency"] = bounded(currency);
    j["transaction"] = bounded(transaction_id);
    write_line(dump_line(j));
}

void RecordingAnalytics::event(std::string_view name) {
    // names and events grow together, so the same index in both means the same event.
    names.emplace_back(name);
    events.push_back({.name = std::string(name)});
}

void RecordingAnalytics::event(std::string_view name, std::string_view param, int64_t value) {
    names.emplace_back(name);
    events.push_back({.name = std::string(name), .param = std::string(param), .value = value, .kind = Event::Kind::Int});
}

void RecordingAnalytics::event(std::string_view name, std::string_view param, std::string_view value) {
    names.emplace_back(name);
    events.push_back({.name = std::string(name),
                      .param = std::string(param),
                      .text = std::string(value),
                      .kind = Event::Kind::Text});
}

void RecordingAnalytics::purchase(std::string_view product, std::string_view price_text, std::string_view currency,
                                  std::string_view transaction_id) {
    names.emplace_back("purchase");
    // The three texts are joined into one, as in "0.99 EUR tx1"; with an empty transaction id it
    // is "0.99 EUR", without a trailing space.
    events.push_back({.name = "purchase",
                      .param = std::string(product),
                      .text = std::string(price_text) + " " + std::string(currency) +
                              (transaction_id.empty() ? "" : " " + std::string(transaction_id)),
                      .kind = Event::Kind::Purchase});
}

bool RecordingAnalytics::logged(std::string_view name) const { return count(name) > 0; }

// Compares whole names, and purchases count under "purchase".
int RecordingAnalytics::count(std::string_view name) const {
    int n = 0;
    for (const std::string& s : names)
        if (s == name) ++n;
    return n;
}

void RecordingAnalytics::clear() {
    names.clear();
    events.clear();
}

}  // namespace tr
