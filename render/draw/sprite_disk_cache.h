#pragma once
// Painted sprites kept between runs, so a start shows its first frame without painting
// every visible sprite in code again: one file a sprite and pixel scale under
//   DIR/sprites/KEY/SCALE/NAME.px
// where KEY names the game version and the art's inputs (a new build with other art
// never reads an old picture; older KEY folders are removed). A file is used only if
// its header, size and checksum are right; anything else is ignored, deleted and
// painted and written anew. Writes happen on a thread of their own (never a disk wait
// in a frame); reads are one file of a few hundred kilobytes at most. The folder is
// kept within a size limit.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

typedef struct _cairo_surface cairo_surface_t;

namespace tr::render {

struct SpriteDiskCacheStats {
    uint64_t loads = 0;     // pictures read
    uint64_t misses = 0;    // no file yet
    uint64_t rejected = 0;  // damaged, truncated or foreign files ignored
    uint64_t writes = 0;    // pictures written (writer thread)
};

class SpriteDiskCache {
public:
    // dir: normally $XDG_CACHE_HOME/timberline-rush; key: letters, digits, '.', '-'
    // and '_' (anything else is replaced). Past max_bytes nothing more is written.
    static constexpr uint64_t kDefaultMaxBytes = uint64_t(256) << 20;
    SpriteDiskCache(std::string dir, std::string key, uint64_t max_bytes = kDefaultMaxBytes);
    ~SpriteDiskCache();  // finishes the queued writes
    SpriteDiskCache(const SpriteDiskCache&) = delete;
    SpriteDiskCache& operator=(const SpriteDiskCache&) = delete;

    // A new ARGB32 surface (caller owns it) with the kept picture, or nullptr.
    cairo_surface_t* load(std::string_view name, float pixel_scale, float& units_w, float& units_h);
    // Queues the picture to be written; the surface is referenced until then.
    void store(std::string_view name, float pixel_scale, cairo_surface_t* surface, float units_w, float units_h);
    void wait_for_writes();  // every queued write done (tests, benchmarks)
    SpriteDiskCacheStats stats() const;
    const std::string& folder() const { return folder_; }

    // $XDG_CACHE_HOME/timberline-rush, else ~/.cache/timberline-rush; "" without either.
    static std::string default_dir();

private:
    struct Job {
        std::string path;
        cairo_surface_t* surface;
        float units_w, units_h;
        std::string name;
    };
    std::string path_of(std::string_view name, float pixel_scale) const;
    void writer();
    void write(const Job& job);

    std::string root_, folder_;  // DIR/sprites and DIR/sprites/KEY
    uint64_t max_bytes_;
    uint64_t bytes_ = 0;  // in folder_; writer thread only
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    bool busy_ = false, stop_ = false;
    SpriteDiskCacheStats stats_;
    std::thread thread_;
};

}  // namespace tr::render
