#pragma once
// Walks the visible nodes of a world in draw order and writes the frame's draw list:
// sprites with their fills, labels as cached text textures, clip rectangles of scroll
// views. Textures are looked up once per name or text change and cached on the node.
#include "engine/core/draw_order.h"
#include "render/draw/draw_list.h"
#include "render/text/text.h"

namespace tr {
class World;
class Node;
class InputField;
class Sprite;
}

namespace tr::render {

class TextureCache;

class DrawListBuilder {
public:
    DrawListBuilder(TextureCache& cache, World& world);
    void build(DrawList& out);

private:
    void add_node(const DrawEntry& e, DrawList& out);
    uint32_t masked_texture(Sprite& s);
    void add_input_field(InputField* f, const DrawEntry& e, DrawList& out);
    int16_t clip_index(const ScrollView* sv, DrawList& out);
    TextStyle& fresh_style();
    TextureCache& cache_;
    World& world_;
    DrawOrder order_;
    const ScrollView* last_clip_ = nullptr;
    int16_t last_clip_index_ = -1;
    TextStyle style_;
    size_t peak_items_ = 0, peak_poly_ = 0;
};

}  // namespace tr::render
