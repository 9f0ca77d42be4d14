/*
 * Turns the world's nodes into one frame's flat draw list. build() clears the list, walks the
 * scene root and then the persistent root, and hands each entry to add_node(), which appends one
 * textured item or nothing. Textures come from the shared TextureCache and are kept on the node
 * beside the revision they were made from, so an unchanged node is neither looked up by name nor
 * laid out again. Clip rectangles and fan points go to side arrays that items address by index, so
 * an index holds only until the next build().
 */
#include "render/draw/draw_list_builder.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/core/erase_mask.h"
#include "engine/core/world.h"
#include "render/draw/label_style.h"
#include "render/draw/texture_cache.h"
#include "render/text/text.h"

namespace tr::render {
namespace {

constexpr float kHalfW = kCanvasW / 2.f, kHalfH = kCanvasH / 2.f;

// Maps texel (u, v) of a w x h (units) picture drawn with `pivot` by node matrix m
// (centre origin, y up) to canvas pixels (top-left origin, y down).
Affine texel_to_canvas(const float m[6], Vec2 size, Vec2 pivot, float tw, float th) {
    // su and sv are units per texel; (a0, b0) is the picture's top-left corner seen from the
    // pivot, y up. A 100 x 50 unit picture of 200 x 100 texels with pivot (0.5, 0.5) and an
    // identity matrix gives su = sv = 0.5, a0 = -50, b0 = 25, so x0 = 590, y0 = 335, and texel
    // (200, 100) lands on (690, 385). In yy the texel flip and the canvas flip cancel, hence no
    // minus.
    float su = size.x / tw, sv = size.y / th;
    float a0 = -pivot.x * size.x, b0 = (1 - pivot.y) * size.y;
    Affine a;
    a.xx = m[0] * su;
    a.xy = -m[2] * sv;
    a.x0 = kHalfW + m[4] + m[0] * a0 + m[2] * b0;
    a.yx = -m[1] * su;
    a.yy = m[3] * sv;
    a.y0 = kHalfH - (m[5] + m[1] * a0 + m[3] * b0);
    return a;
}

uint32_t tint(const Node& n) {
    Color c = n.color;
    c.a = n.world_alpha();
    return c.to_rgba8();
}

}  // namespace

// The style handed to the cache when a text changes: reset to the defaults for every
// text but keeping its string's buffer, so a hit number that turns critical and back
// does not allocate a new string each time.
TextStyle& DrawListBuilder::fresh_style() {
    // Assigning a default style would replace the string together with its buffer, so it is taken
    // out first and put back empty. Labels and input fields share this one style_, so its contents
    // last only until the next call.
    std::string text = std::move(style_.text);
    style_ = TextStyle{};
    text.clear();
    style_.text = std::move(text);
    return style_;
}

DrawListBuilder::DrawListBuilder(TextureCache& cache, World& world) : cache_(cache), world_(world) {
    // A text slot lives as long as its node and is given back here; 0 means the node never got
    // one. The callback captures this, so the builder has to be alive whenever the world destroys
    // a node.
    world_.on_node_destroyed([this](Node& n) {
        if (n.kind() == NodeKind::Label) {
            auto& l = static_cast<Label&>(n);
            if (l.render_slot) cache_.release_text_slot(l.render_slot);
        } else if (n.kind() == NodeKind::InputField) {
            auto& f = static_cast<InputField&>(n);
            if (f.render_slot) cache_.release_text_slot(f.render_slot);
        }
    });
}

void DrawListBuilder::build(DrawList& out) {
    out.clear();
    // Room for the busiest frame so far with as much again to spare: a frame a little
    // busier than any before it does not allocate.
    auto keep_room = [](auto& v, size_t least) {
        if (v.capacity() < least) v.reserve(2 * least);
    };
    keep_room(out.items, std::max<size_t>(512, peak_items_ + peak_items_ / 2));
    keep_room(out.poly, std::max<size_t>(512, peak_poly_ + peak_poly_ / 2));
    keep_room(out.clips, 32);
    // The remembered clip belongs to the list just cleared; kept over, its index would point at a
    // rectangle that is no longer there.
    last_clip_ = nullptr;
    last_clip_index_ = -1;
    // Later items cover earlier ones, so the persistent nodes end up above the scene.
    for (Node* root : {world_.scene_root(), world_.persistent_root()}) {
        order_.collect(root);
        for (const DrawEntry& e : order_.entries()) add_node(e, out);
    }
    peak_items_ = std::max(peak_items_, out.items.size());
    peak_poly_ = std::max(peak_poly_, out.poly.size());
}

int16_t DrawListBuilder::clip_index(const ScrollView* sv, DrawList& out) {
    if (!sv) return -1;
    // Only the last scroll view is remembered: entries in a row under one view share a rectangle,
    // while a view met again after another gets a second, equal one.
    if (sv == last_clip_) return last_clip_index_;
    float m[6];
    sv->world_matrix(m);
    // The lengths of the matrix columns give the scale, and the rectangle is centred on the view's
    // origin: a 400 x 300 view at (100, 50) with scale 1 gets x = 640 + 100 - 200 = 540 and y =
    // 360 - 50 - 150 = 160.
    float sx = std::hypot(m[0], m[1]), sy = std::hypot(m[2], m[3]);
    float w = sv->view_size.x * sx, h = sv->view_size.y * sy;
    out.clips.push_back({kHalfW + m[4] - w / 2, kHalfH - m[5] - h / 2, w, h});
    last_clip_ = sv;
    last_clip_index_ = int16_t(out.clips.size() - 1);
    return last_clip_index_;
}

// The sprite's picture with each texel faded by the erase-mask cell over it, made again
// only when the mask or the picture changed (while a finger rubs, once a frame).
uint32_t DrawListBuilder::masked_texture(Sprite& s) {
    const EraseMask& mask = *s.erase_mask;
    const TextureInfo* base = cache_.info(s.render_texture);
    if (!base || !base->surface) return s.render_texture;
    // The kept copy is reused only while the mask's revision and the picture's generation both
    // match and the cache still knows the texture.
    if (s.mask_texture && s.mask_revision == mask.revision() && s.mask_base_generation == base->generation &&
        cache_.info(s.mask_texture))
        return s.mask_texture;
    cairo_surface_t* src = base->surface;
    cairo_surface_flush(src);
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    const int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(dst);
    const unsigned char* sp = cairo_image_surface_get_data(src);
    unsigned char* dp = cairo_image_surface_get_data(dst);
    const int mw = mask.width(), mh = mask.height();
    const uint8_t* cells = mask.cells();
    for (int y = 0; y < h; ++y) {
        // Each texel takes the one cell over it, with no blending between cells: with 25 cell rows
        // over 100 texel rows, row 99 reads cell row 99 * 25 / 100 = 24.
        const uint8_t* row = cells + size_t(std::min(mh - 1, y * mh / std::max(1, h))) * size_t(mw);
        const uint32_t* in = reinterpret_cast<const uint32_t*>(sp + size_t(y) * size_t(ss));
        uint32_t* o = reinterpret_cast<uint32_t*>(dp + size_t(y) * size_t(ds));
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[std::min(mw - 1, x * mw / std::max(1, w))];
            const uint32_t px = in[x];
            if (a == 255) {
                o[x] = px;
            } else if (a == 0) {
                o[x] = 0;
            } else {  // premultiplied: every channel scales alike
                uint32_t r = 0;
                // Adding 127 before the division rounds to nearest: a channel of 200 under a cell
                // of 128 becomes (25600 + 127) / 255 = 100. Alpha shrinks by the same factor, so
                // no colour ends up larger than its alpha.
                for (int sh = 0; sh < 32; sh += 8) r |= ((((px >> sh) & 0xffu) * a + 127u) / 255u) << sh;
                o[x] = r;
            }
        }
    }
    cairo_surface_mark_dirty(dst);
    // Copied out before the release and adopt below change the cache that base points into; base
    // is not read after them.
    const float uw = base->units_w, uh = base->units_h;
    const uint32_t base_generation = base->generation;
    if (s.mask_texture) cache_.release_text_slot(s.mask_texture);
    s.mask_texture = cache_.adopt(dst, uw, uh);
    s.mask_revision = mask.revision();
    s.mask_base_generation = base_generation;
    return s.mask_texture;
}

void DrawListBuilder::add_node(const DrawEntry& e, DrawList& out) {
    Node* n = e.node;
    float alpha = n->world_alpha();
    if (alpha <= 0.002f) return;

    if (n->kind() == NodeKind::Sprite || n->kind() == NodeKind::Button) {
        auto* s = static_cast<Sprite*>(n);
        if (s->sprite().empty()) return;
        if (s->render_revision != s->sprite_revision() || s->render_texture == 0) {
            s->render_texture = cache_.sprite(s->sprite());
            s->render_revision = s->sprite_revision();
        }
        const TextureInfo* info = cache_.info(s->render_texture);
        if (!info || info->width == 0) return;
        uint32_t texture = s->render_texture;
        if (s->erase_mask) {
            texture = masked_texture(*s);
            info = cache_.info(texture);
            if (!info || info->width == 0) return;
        }
        float fill = s->fill_kind == FillKind::None ? 1.f : s->fill();
        if (fill <= 0) return;
        Vec2 size = (s->size.x > 0 && s->size.y > 0) ? s->size : Vec2{info->units_w, info->units_h};
        float m[6];
        n->world_matrix(m);
        DrawItem item;
        item.texture = texture;
        float tw = float(info->width), th = float(info->height);
        item.xf = texel_to_canvas(m, size, s->pivot, tw, th);
        item.src = {0, 0, tw, th};
        item.rgba = tint(*n);
        item.clip = clip_index(e.clip, out);
        // Fills cut src and leave xf alone, so the part that stays is neither moved nor stretched.
        // At fill 0.25 a picture 200 texels wide keeps columns 0 to 50, or 150 to 200 inverted;
        // one 100 texels high keeps its bottom rows 75 to 100, or 0 to 25 inverted.
        switch (s->fill_kind) {
            case FillKind::None: break;
            case FillKind::Horizontal:
                item.src.w = tw * fill;
                if (s->fill_invert) item.src.x = tw - item.src.w;
                break;
            case FillKind::Vertical:
                item.src.h = th * fill;
                if (!s->fill_invert) item.src.y = th - item.src.h;
                break;
            case FillKind::Radial:
                if (fill < 1) {
                    // A fan from the centre, clockwise from 12 o'clock, covering `fill`
                    // of the turn; corners of the picture bound it.
                    item.poly_first = uint16_t(out.poly.size());
                    float cx = tw / 2, cy = th / 2;
                    out.poly.push_back({cx, cy});
                    // Fill 0.25 takes 12 steps, so 13 rim points follow the centre; a tiny fill
                    // still gets 2 steps. The radius is 1.5 times the half diagonal, so each rim
                    // point starts outside the picture and the clamp pulls it onto the border.
                    int steps = std::max(2, int(std::ceil(fill * 48)));
                    float r = std::hypot(cx, cy) * 1.5f;
                    for (int i = 0; i <= steps; ++i) {
                        float ang = (s->fill_invert ? -1.f : 1.f) * fill * float(i) / float(steps) * 6.2831853f;
                        float px = cx + std::sin(ang) * r, py = cy - std::cos(ang) * r;
                        px = std::clamp(px, 0.f, tw);
                        py = std::clamp(py, 0.f, th);
                        out.poly.push_back({px, py});
                    }
                    item.poly_count = uint16_t(out.poly.size() - item.poly_first);
                }
                break;
        }
        out.items.push_back(item);
        return;
    }

    if (n->kind() == NodeKind::InputField) {
        add_input_field(static_cast<InputField*>(n), e, out);
        return;
    }

    if (n->kind() == NodeKind::Label) {
        auto* l = static_cast<Label*>(n);
        if (l->text().empty()) return;
        if (l->render_slot == 0) l->render_slot = cache_.new_text_slot();
        if (l->render_revision != l->revision() || l->render_texture == 0) {
            TextStyle& style = fresh_style();
            label_text_style(*l, style);
            l->render_texture = cache_.text(l->render_slot, style);
            l->render_revision = l->revision();
            if (const TextureInfo* ti = cache_.info(l->render_texture)) l->measured = {ti->units_w, ti->units_h};
        }
        const TextureInfo* info = cache_.info(l->render_texture);
        if (!info || info->width == 0) return;
        float m[6];
        n->world_matrix(m);
        DrawItem item;
        item.texture = l->render_texture;
        item.xf = texel_to_canvas(m, {info->units_w, info->units_h}, l->pivot, float(info->width),
                                  float(info->height));
        item.src = {0, 0, float(info->width), float(info->height)};
        item.rgba = tint(*n);
        item.clip = clip_index(e.clip, out);
        out.items.push_back(item);
    }
}

// A text field shows its text with the IME composition in grey after it and a caret
// while it has the keyboard, or its placeholder in grey when empty.
void DrawListBuilder::add_input_field(InputField* f, const DrawEntry& e, DrawList& out) {
    if (f->render_slot == 0) f->render_slot = cache_.new_text_slot();
    // Text, composition, focus and placeholder are read only in this branch, so a change to one of
    // them shows only once revision() has moved.
    if (f->render_revision != f->revision() || f->render_texture == 0) {
        TextStyle& style = fresh_style();
        style.size = f->font_size;
        style.outline = 0;
        style.rgba = 0x3b2a1eff;
        // Focus alone rules the placeholder out: an empty field with the keyboard shows just the
        // caret.
        if (f->text.empty() && f->composition.empty() && !f->focused) {
            style.text.append("[9E9E9E]").append(f->placeholder).append("[-]");
        } else {
            style.text = f->text;
            if (!f->composition.empty()) style.text.append("[8A7F76]").append(f->composition).append("[-]");
            if (f->focused) style.text += '|';
        }
        f->render_texture = cache_.text(f->render_slot, style);
        f->render_revision = f->revision();
    }
    const TextureInfo* info = cache_.info(f->render_texture);
    if (!info || info->width == 0) return;
    float m[6];
    f->world_matrix(m);
    DrawItem item;
    item.texture = f->render_texture;
    item.xf = texel_to_canvas(m, {info->units_w, info->units_h}, {0.5f, 0.5f}, float(info->width), float(info->height));
    item.src = {0, 0, float(info->width), float(info->height)};
    item.rgba = tint(*f);
    item.clip = clip_index(e.clip, out);
    out.items.push_back(item);
}

}  // namespace tr::render
