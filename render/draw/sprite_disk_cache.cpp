/*
 * Keeps painted pictures on disk between runs and hands them back as cairo surfaces. Loading reads
 * and checks the file on the calling thread; storing only queues a job holding a surface
 * reference, and one writer thread does the disk writes. Both sides share one format: a fixed
 * header, the name, then the texel rows without stride padding, so a change to one must be matched
 * in the other. The mutex guards the queue, the flags and the counters, and is not held during
 * file reads or writes. The writer first clears out other keys' folders and measures its own, then
 * serves jobs until told to stop and the queue is empty.
 */
#include "render/draw/sprite_disk_cache.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/util/log.h"
#include "engine/util/private_files.h"

namespace tr::render {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'T', 'R', 'S', 'P', 'R', 'I', 'T', '1'};
// Bounds what a header can make the loader allocate: 8192 x 8192 texels of 4 bytes is 256 MiB.
constexpr uint32_t kMaxSide = 8192;
// Also the size of the loader's stack buffer for the name, so the check against it must come
// before that read.
constexpr uint32_t kMaxName = 512;

// Written and read as raw bytes in the machine's own byte order. The reserved field puts the
// checksum at offset 32 without hidden padding.
struct Header {
    char magic[8];
    uint32_t width, height;
    float units_w, units_h;
    uint32_t name_len;
    uint32_t reserved;
    uint64_t checksum;  // of the name and the texels
};
static_assert(sizeof(Header) == 40);

// FNV-1a over 64-bit words (bytes for the tail): fast enough to check a picture on
// every load, and any flipped bit or cut tail changes it.
uint64_t checksum(const void* data, size_t n, uint64_t h = 0xcbf29ce484222325ull) {
    // The sum can be continued by passing the last result as h, but the split matters: a 12-byte
    // row is taken as one word and four single bytes. Reader and writer must therefore feed the
    // same pieces, the name first and then row by row.
    const auto* p = static_cast<const unsigned char*>(data);
    size_t words = n / 8;
    for (size_t i = 0; i < words; ++i) {
        uint64_t w;
        std::memcpy(&w, p + i * 8, 8);
        h = (h ^ w) * 0x100000001b3ull;
    }
    for (size_t i = words * 8; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

// Turns a name into a single path component: "GameBG/GameBG0" becomes "GameBG%2FGameBG0". The
// percent sign is itself escaped, as "%25".
std::string safe_part(std::string_view s) {
    std::string out;
    for (char c : s) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        if (plain) {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            out += hex;
        }
    }
    // An empty part or a dot name would point at the folder itself or its parent.
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out;
}

}  // namespace

// A relative XDG_CACHE_HOME is passed over in favour of HOME. An empty result should not reach the
// constructor, which would make "/sprites" of it.
std::string SpriteDiskCache::default_dir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/timberline-rush";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/timberline-rush";
    return {};
}

SpriteDiskCache::SpriteDiskCache(std::string dir, std::string key, uint64_t max_bytes) : max_bytes_(max_bytes) {
    root_ = dir + "/sprites";
    folder_ = root_ + "/" + safe_part(key);
    // Set before the thread starts, so a wait_for_writes() called at once also waits for the
    // clean-up.
    busy_ = true;
    thread_ = std::thread([this] { writer(); });
}

SpriteDiskCache::~SpriteDiskCache() {
    {
        // Changed under the lock so that the writer cannot miss the wake-up between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

std::string SpriteDiskCache::path_of(std::string_view name, float pixel_scale) const {
    // The scale becomes whole hundredths: 1.25 gives the folder "125".
    return folder_ + "/" + std::to_string(int(std::lround(pixel_scale * 100))) + "/" + safe_part(name) + ".px";
}

cairo_surface_t* SpriteDiskCache::load(std::string_view name, float pixel_scale, float& units_w, float& units_h) {
    std::string path = path_of(name, pixel_scale);
    // Through the game's one opener: a pipe or a link in a sprite's place is never
    // waited on or followed; its name is removed and the sprite painted again.
    std::string why;
    int err = 0;
    int fd = open_private_file(path, O_RDONLY, why, &err);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (fd >= 0 && !f) ::close(fd);
    if (!f) {
        if (err == ELOOP || err == EINVAL) {
            // lstat looks at the entry itself, not at what a link points to; a directory is left
            // in place.
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
            Log::once(LogLevel::Info, "sprite cache:special", "a painted-sprite cache entry was ignored: " + why);
        }
        std::lock_guard lock(mutex_);
        ++stats_.misses;
        return nullptr;
    }
    // Ends a failed load from here on: closes the file, frees the surface if there is one, and
    // deletes the entry. The caller's units stay untouched.
    auto reject = [&](cairo_surface_t* s) -> cairo_surface_t* {
        std::fclose(f);
        if (s) cairo_surface_destroy(s);
        std::error_code ec;
        fs::remove(path, ec);  // painted and written again
        std::lock_guard lock(mutex_);
        ++stats_.rejected;
        Log::once(LogLevel::Info, "sprite cache:rejected", "a damaged painted-sprite cache file was ignored: " + path);
        return nullptr;
    };
    Header h{};
    // The sizes and the name length must pass before anything is allocated or read by them.
    if (std::fread(&h, sizeof h, 1, f) != 1 || std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.width == 0 ||
        h.height == 0 || h.width > kMaxSide || h.height > kMaxSide || h.name_len != name.size() ||
        h.name_len > kMaxName || !std::isfinite(h.units_w) || !std::isfinite(h.units_h))
        return reject(nullptr);
    char stored_name[kMaxName];
    // Catches two names that share one path, such as "." and "_.", as well as damage.
    if (std::fread(stored_name, 1, h.name_len, f) != h.name_len || std::memcmp(stored_name, name.data(), name.size()) != 0)
        return reject(nullptr);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(h.width), int(h.height));
    // cairo returns an error surface rather than null, and that too has to be destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return reject(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    size_t row = size_t(h.width) * 4;
    uint64_t sum = checksum(stored_name, h.name_len);
    // Row by row, because cairo's stride may be wider than the four bytes a texel kept in the
    // file.
    for (uint32_t y = 0; y < h.height; ++y) {
        unsigned char* dst = data + size_t(y) * size_t(stride);
        if (std::fread(dst, 1, row, f) != row) return reject(s);
        sum = checksum(dst, row, sum);
    }
    // A byte left after the last row also rejects the file.
    if (sum != h.checksum || std::fgetc(f) != EOF) return reject(s);
    std::fclose(f);
    // The texels were written behind cairo's back, so it must be told.
    cairo_surface_mark_dirty(s);
    units_w = h.units_w;
    units_h = h.units_h;
    std::lock_guard lock(mutex_);
    ++stats_.loads;
    return s;
}

void SpriteDiskCache::store(std::string_view name, float pixel_scale, cairo_surface_t* surface, float units_w,
                            float units_h) {
    // The file format assumes four bytes a texel, and a longer name could not be loaded again.
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || name.size() > kMaxName) return;
    {
        std::lock_guard lock(mutex_);
        // The job owns this reference until the writer drops it. The texels are not copied, so the
        // caller must not draw on the surface before the write is done.
        jobs_.push_back({path_of(name, pixel_scale), cairo_surface_reference(surface), units_w, units_h, std::string(name)});
    }
    wake_.notify_one();
}

void SpriteDiskCache::wait_for_writes() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the job being written has already left it, and busy_ stands
    // for that one.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

SpriteDiskCacheStats SpriteDiskCache::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void SpriteDiskCache::writer() {
    // Pictures of other builds are never read again; this build's count to the limit.
    std::error_code ec;
    // A missing folder only sets ec and the loop does not run.
    for (const auto& entry : fs::directory_iterator(root_, ec))
        if (entry.path().string() != folder_) fs::remove_all(entry.path(), ec);
    uint64_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ec))
        if (entry.is_regular_file(ec)) used += entry.file_size(ec);
    bytes_ = used;

    std::unique_lock lock(mutex_);
    busy_ = false;  // set by the constructor: the clean-up counts as a write
    idle_.notify_all();
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // Stopping alone does not end the loop, so jobs queued before the destructor are still
        // written.
        if (jobs_.empty()) break;  // stop_ with nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Released for the disk work, so store() and the counters do not wait for it.
        lock.unlock();
        write(job);
        cairo_surface_destroy(job.surface);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

// Written to a temporary file and renamed over the name, so a reader never sees half
// a picture; a failure leaves no file behind and is logged once.
void SpriteDiskCache::write(const Job& job) {
    std::error_code ec;
    fs::create_directories(fs::path(job.path).parent_path(), ec);
    cairo_surface_t* s = job.surface;
    cairo_surface_flush(s);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = uint32_t(cairo_image_surface_get_width(s));
    h.height = uint32_t(cairo_image_surface_get_height(s));
    h.units_w = job.units_w;
    h.units_h = job.units_h;
    h.name_len = uint32_t(job.name.size());
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    size_t row = size_t(h.width) * 4;
    uint64_t sum = checksum(job.name.data(), job.name.size());
    // Only the texels of each row are summed, leaving out the stride padding, just as the loader
    // does.
    for (uint32_t y = 0; y < h.height; ++y) sum = checksum(data + size_t(y) * size_t(stride), row, sum);
    h.checksum = sum;

    // A 100 x 50 picture named "item37" takes 40 + 6 + 20000 = 20046 bytes.
    uint64_t size = sizeof h + job.name.size() + uint64_t(row) * h.height;
    if (bytes_ + size > max_bytes_) {
        Log::once(LogLevel::Info, "sprite cache:full", "the painted-sprite cache is full; further sprites are painted each run");
        return;
    }
    // A new file of a unique name, owner-only and never through a link. Not synced: a
    // cache entry lost with the power is painted again.
    std::string tmp = unique_temp_name(job.path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && !f) ::close(fd);
    bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(job.name.data(), 1, job.name.size(), f) == job.name.size();
    for (uint32_t y = 0; ok && y < h.height; ++y) ok = std::fwrite(data + size_t(y) * size_t(stride), 1, row, f) == row;
    // Buffered bytes may reach the disk only here, so a full disk can first show up as a failed
    // close. The rename has to wait for this result.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) {
        fs::rename(tmp, job.path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        Log::once(LogLevel::Info, "sprite cache:write", "painted sprites cannot be kept in " + folder_);
        return;
    }
    bytes_ += size;
    std::lock_guard lock(mutex_);
    ++stats_.writes;
}

}  // namespace tr::render
