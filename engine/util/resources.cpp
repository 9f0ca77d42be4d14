/*
 * Checks resource names, loads texts into a cache and passes texture questions to a registered
 * callback. The character check comes before a path is built, so a name with a dot or slash cannot
 * lead out of the text folder. The first request for a valid name stores its result, hit or miss,
 * and later ones are answered from the map. There is no lock, so threads sharing an object must
 * take turns calling text().
 */
#include "engine/util/resources.h"

#include <algorithm>
#include <fstream>

#include "engine/util/log.h"

namespace tr {
namespace {

constexpr size_t kMaxTextBytes = 16u << 20;

// Explicit ranges keep the answer independent of the locale; bytes outside ASCII are refused.
bool word_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

Resources::Resources(std::string data_dir) : data_dir_(std::move(data_dir)) {}

bool Resources::valid_text_name(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!word_char(c)) return false;
    return true;
}

// segment counts the characters since the last slash: "a/b" ends at 1 and passes, while "/a",
// "a//b" and "a/" meet a zero.
bool Resources::valid_texture_path(std::string_view path) {
    if (path.empty() || path.size() > 256) return false;
    size_t segment = 0;
    for (char c : path) {
        if (c == '/') {
            if (segment == 0) return false;  // leading, trailing or doubled slash
            segment = 0;
            continue;
        }
        if (!word_char(c) && c != '-') return false;
        ++segment;
    }
    return segment > 0;
}

const std::string* Resources::text(std::string_view name) {
    if (!valid_text_name(name)) {
        Log::once(LogLevel::Warning, "bad resource name " + std::string(name.substr(0, 64)),
                  "text resource name refused: \"" + std::string(name.substr(0, 64)) + "\"");
        return nullptr;
    }
    if (auto it = texts_.find(name); it != texts_.end()) return it->second.get();

    const std::string path = data_dir_ + "/text/" + std::string(name) + ".txt";
    std::unique_ptr<std::string> content;
    if (std::ifstream in{path, std::ios::binary}) {
        // Read in pieces, as much as the file holds (its size only reserves room, as it
        // may change while read): memory follows the file, not the 16 MiB limit.
        auto text = std::make_unique<std::string>();
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        in.clear();  // a stream that cannot seek still reads from its start
        in.seekg(0, std::ios::beg);
        in.clear();
        if (size > 0) text->reserve(size_t(std::min<std::streamoff>(size, std::streamoff(kMaxTextBytes) + 1)));
        char piece[64 * 1024];
        // The last piece is usually short: read fails, but gcount still tells how many bytes
        // arrived.
        while (text->size() <= kMaxTextBytes && (in.read(piece, sizeof piece) || in.gcount() > 0))
            text->append(piece, size_t(in.gcount()));
        if (text->size() > kMaxTextBytes) {
            log_warning("text resource " + path + " is larger than 16 MiB and is not used");
        } else {
            if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
            text->shrink_to_fit();
            content = std::move(text);
        }
    } else {
        log_warning("text resource missing: " + path);
    }
    // Taken before the move empties content; the string stays at its address even when the map
    // rehashes.
    const std::string* result = content.get();
    texts_.emplace(std::string(name), std::move(content));
    return result;
}

bool Resources::has_texture(std::string_view path) const {
    if (!valid_texture_path(path) || !lookup_) return false;
    return lookup_(path);
}

}  // namespace tr
