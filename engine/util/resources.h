#pragma once
// Resources by name from the data folder: text resources ("ToI_DB", "PrivacyPolicy0")
// read from data/text/<name>.txt once and cached, and a texture check by path
// ("GameBG/GameBG0") answered by the painter the app registers. Missing resources are
// nullptr / false, never an error that stops the game.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tr {

class Resources {
public:
    using TextureLookup = std::function<bool(std::string_view)>;

    explicit Resources(std::string data_dir);

    // The text of data/text/<name>.txt (a leading UTF-8 byte-order mark removed), or
    // nullptr when the name is not [A-Za-z0-9_]{1,64}, the file is missing or larger
    // than 16 MiB. The pointer stays valid for the life of this object.
    const std::string* text(std::string_view name);
    // Texture paths are segments of [A-Za-z0-9_-] joined by '/'; anything else is false.
    bool has_texture(std::string_view path) const;
    void set_texture_lookup(TextureLookup lookup) { lookup_ = std::move(lookup); }
    // Natural sizes of painted sprites, answered by the art module when the app wires
    // it; false (and 64 x 64) for an unknown name or without one.
    using SizeLookup = bool (*)(std::string_view name, float& w, float& h);
    void set_size_lookup(SizeLookup lookup) { size_lookup_ = lookup; }
    bool sprite_size(std::string_view name, float& w, float& h) const {
        w = h = 64;
        return size_lookup_ && !name.empty() && size_lookup_(name, w, h);
    }

    const std::string& data_dir() const { return data_dir_; }
    static bool valid_text_name(std::string_view name);
    static bool valid_texture_path(std::string_view path);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string data_dir_;
    SizeLookup size_lookup_ = nullptr;
    TextureLookup lookup_;
    // nullptr entries remember a miss, so a missing file is looked for once.
    std::unordered_map<std::string, std::unique_ptr<std::string>, Hash, std::equal_to<>> texts_;
};

}  // namespace tr
