#pragma once
// Analytics events: a name with at most one parameter, and purchase transactions.
// The desktop build writes them as JSON lines to a file of the data folder; nothing is
// ever sent anywhere. Tests use RecordingAnalytics.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

class DeviceClock;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void event(std::string_view name) = 0;
    virtual void event(std::string_view name, std::string_view param, int64_t value) = 0;
    virtual void event(std::string_view name, std::string_view param, std::string_view value) = 0;
    virtual void purchase(std::string_view product, std::string_view price_text, std::string_view currency,
                          std::string_view transaction_id = {}) = 0;
};

// Appends one line a call: {"t":<unix ms>,"event":"btn_start"}, with "param" and
// "value" when given; purchases as {"t":…,"event":"purchase","product":…,"price":…,
// "currency":…,"transaction":…}. Texts are cut to 256 bytes and invalid UTF-8 is
// replaced, so outside text cannot break the file. A file that cannot be opened is
// logged once and events are dropped.
//
// The file is rotated before a line would take it past `max_bytes`: FILE becomes
// FILE.1, FILE.1 becomes FILE.2 and so on, and the oldest beyond `keep` older files
// is deleted. A rotation that fails is logged once and the file goes on growing, so
// no event is lost to it.
class JsonLinesAnalytics final : public Analytics {
public:
    static constexpr uint64_t kDefaultMaxBytes = 1 << 20;
    static constexpr int kDefaultKeep = 3;
    JsonLinesAnalytics(std::string path, const DeviceClock* clock, uint64_t max_bytes = kDefaultMaxBytes,
                       int keep = kDefaultKeep);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void event(std::string_view name) override;
    void event(std::string_view name, std::string_view param, int64_t value) override;
    void event(std::string_view name, std::string_view param, std::string_view value) override;
    void purchase(std::string_view product, std::string_view price_text, std::string_view currency,
                  std::string_view transaction_id = {}) override;
    const std::string& path() const { return path_; }

private:
    void write_line(const std::string& line);
    bool open();
    void rotate();
    std::string path_;
    const DeviceClock* clock_;
    uint64_t max_bytes_;
    int keep_;
    uint64_t size_ = 0;  // bytes in the current file
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool rotation_failed_ = false;
};

// Keeps every call in memory: `names` lists event names in order (purchases as
// "purchase"), `events` the full records.
class RecordingAnalytics final : public Analytics {
public:
    struct Event {
        std::string name, param, text;
        int64_t value = 0;
        enum class Kind { Plain, Int, Text, Purchase } kind = Kind::Plain;
    };
    std::vector<std::string> names;
    std::vector<Event> events;

    void event(std::string_view name) override;
    void event(std::string_view name, std::string_view param, int64_t value) override;
    void event(std::string_view name, std::string_view param, std::string_view value) override;
    void purchase(std::string_view product, std::string_view price_text, std::string_view currency,
                  std::string_view transaction_id = {}) override;
    bool logged(std::string_view name) const;   // any event of that name
    int count(std::string_view name) const;
    void clear();
};

}  // namespace tr
