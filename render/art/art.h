#pragma once
// The painter of every named sprite. Pictures are drawn with cairo on first use;
// callers cache the result. Families (nature, characters, axes, interface) each
// answer for the names they know.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tr::art {

struct SpriteSize {
    int w = 0, h = 0;  // natural size in canvas units (drawn at scale 1)
};

// A family of sprites: `size` answers whether it knows `name` (and its size);
// `paint` draws it into `cr`, whose user space is w x h canvas units, origin top
// left, y down, already cleared to transparent.
struct Family {
    const char* label;
    bool (*size)(std::string_view name, SpriteSize& out);
    void (*paint)(std::string_view name, cairo_t* cr, SpriteSize size);
    void (*list)(std::vector<std::string>& out);  // every name the family paints (tests, docs)
};

bool is_known(std::string_view name);
std::optional<SpriteSize> size_of(std::string_view name);
// A new ARGB32 surface of size * pixel_scale texels (caller owns it). An unknown
// name paints a magenta-and-black placeholder of 64 x 64 units and logs once.
cairo_surface_t* paint(std::string_view name, float pixel_scale = 1.0f);
std::vector<std::string> all_names();
// Natural size of a sprite in the form the engine's widgets ask for it
// (tr::set_sprite_size_lookup); false for an unknown name.
bool size_lookup(std::string_view name, float& w, float& h);

// Families, defined in their own sources.
const Family& nature_family();     // trees, water and fire enemies, backgrounds
const Family& character_family();  // lumberjack poses, fairy, bird, particles
const Family& axe_family();        // "item-5".."item166"
const Family& interface_family();  // buttons, icons, panels, gauges, badges
const Family& title_family();      // boot pictures, lobby backgrounds and logos, attendance plates
const Family& package_family();    // the seven-day and thirty-day packages' buttons, gifts and pictures

}  // namespace tr::art
