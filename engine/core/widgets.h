#pragma once
#include <memory>
// The UI kit's widgets. All are nodes; sizes are canvas units; a widget is drawn
// around its position by its pivot (0.5, 0.5 = centred).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/node.h"

namespace tr {

class EraseMask;

enum class FillKind : uint8_t { None, Horizontal, Vertical, Radial };
enum class TextAlign : uint8_t { Left, Center, Right };

class Sprite : public Node {
public:
    const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string_view name);
    // Explicit size; {0, 0} = the sprite's natural size.
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f};
    FillKind fill_kind = FillKind::None;
    bool fill_invert = false;  // horizontal: from the right; vertical: from the top; radial: counter-clockwise
    float fill() const { return fill_; }
    void set_fill(float amount);  // clamped to 0..1
    Vec2 drawn_size() const;      // size or natural size
    uint32_t sprite_revision() const { return sprite_revision_; }  // bumps when the name changes
    uint32_t render_texture = 0, render_revision = 0;  // renderer's cache of the name lookup
    // A cover rubbed off in places (engine/core/erase_mask.h): the picture is drawn with
    // each texel faded by the mask cell over it. Null for an ordinary sprite.
    std::shared_ptr<const EraseMask> erase_mask;
    uint32_t mask_texture = 0, mask_revision = 0, mask_base_generation = 0;  // renderer's masked copy

protected:
    friend class World;
    Sprite(World& w, NodeKind k = NodeKind::Sprite) : Node(w, k) {}

private:
    std::string sprite_;
    float fill_ = 1;
    uint32_t sprite_revision_ = 1;
};

// How a label keeps its text inside a box. The text never leaves `box` (canvas units,
// placed by the label's pivot; 0 on an axis = unbounded that way): with `wrap` its
// lines break at word boundaries only (between characters in Chinese and Japanese,
// which have no spaces) within box.x, and when it still does not fit, its font shrinks
// step by step down to `min_size`. A text that cannot fit even then is drawn at
// `min_size` past its box (the text-fit tests report it).
struct TextFit {
    Vec2 box;
    float min_size = 0;  // 0 = never shrinks
    bool wrap = false;
    bool operator==(const TextFit&) const = default;
};

class Label : public Node {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string_view text);  // no work when unchanged
    uint32_t revision() const { return revision_; }  // bumps when the look changes
    float font_size() const { return font_size_; }
    void set_font_size(float s);
    TextAlign align() const { return align_; }
    void set_align(TextAlign a);
    // Wrap width (0 = one line): the same as a fit box of that width that wraps.
    float max_width() const { return fit_.wrap ? fit_.box.x : 0; }
    void set_max_width(float w);
    const TextFit& fit() const { return fit_; }
    void set_fit(const TextFit& f);
    float outline() const { return outline_; }
    void set_outline(float px);
    Vec2 pivot{0.5f, 0.5f};
    Vec2 measured;  // size of the rendered text, filled in by the renderer
    uint32_t render_slot = 0;     // renderer's text slot
    uint32_t render_texture = 0, render_revision = 0;  // renderer's cache of the text texture

protected:
    friend class World;
    explicit Label(World& w) : Node(w, NodeKind::Label) {}

private:
    std::string text_;
    uint32_t revision_ = 1;
    float font_size_ = 28;
    TextAlign align_ = TextAlign::Center;
    TextFit fit_;
    float outline_ = 2;
};

// Sets the text of the label behind a handle; a label that is gone is skipped.
inline void set_text(const Handle<Label>& h, std::string_view text) {
    if (Label* l = h.resolve()) l->set_text(text);
}

// A sprite that takes touches. Its touch area defaults to its drawn size.
class Button : public Sprite {
public:
    std::function<void()> on_click;
    bool enabled = true;
    Vec2 touch_size;  // {0, 0} = drawn size
    Vec2 touch_area() const;
    bool pressed = false;  // a finger is down on it (for press looks)

protected:
    friend class World;
    explicit Button(World& w) : Sprite(w, NodeKind::Button) {}
};

// Groups a subtree for drawing: a panel's depth orders it against other panels.
class Panel : public Node {
public:
    // The button Enter presses while this is the topmost open dialog.
    Handle<Button> default_button;
    // A dialog or an overlay: while it is the topmost modal panel shown (World::top_layer)
    // it alone takes touches, drags, the wheel, the arrow keys, Tab, Enter and the back
    // key. A screen's own bars and the toast are not modal.
    bool modal = false;

protected:
    friend class World;
    explicit Panel(World& w) : Node(w, NodeKind::Panel) {}
};

// Lays its active children out in a grid.
class Grid : public Node {
public:
    Vec2 cell{100, 100};
    int per_line = 0;       // 0 = one line
    bool horizontal = true;
    void reposition();

protected:
    friend class World;
    explicit Grid(World& w) : Node(w, NodeKind::Grid) {}
};

// A clipped, draggable view over its first child (the content).
class ScrollView : public Node {
public:
    Vec2 view_size{400, 300};  // clip rectangle, centred on the node
    bool horizontal = true;
    bool vertical = false;
    Node* content() const { return children().empty() ? nullptr : children().front(); }
    // Spring the content towards a local position at the given strength.
    void spring_to(Vec2 content_pos, float strength = 8, std::function<void()> on_done = {});
    void drag_by(Vec2 delta);  // finger moved (canvas units)
    void release();            // finger lifted: keep momentum, then settle
    void step(float dt);       // per frame (unscaled)
    bool springing() const { return springing_; }
    Vec2 spring_target() const { return target_; }
    // One step of the mouse wheel or an arrow key, in content units.
    float scroll_step = 150;
    // Moves the content by whole steps (springing there): +x shows what is further
    // right, +y what is further down; clamped to the content limits.
    void scroll_by_steps(float dx, float dy);
    Vec2 content_min{-1e9f, -1e9f}, content_max{1e9f, 1e9f};  // limits of the content position
    std::function<void()> on_moved;

protected:
    friend class World;
    explicit ScrollView(World& w) : Node(w, NodeKind::ScrollView) {}

private:
    Vec2 target_;
    Vec2 velocity_;
    float strength_ = 8;
    bool springing_ = false;
    bool dragging_ = false;
    std::function<void()> on_spring_done_;
};

class Slider : public Node {
public:
    float value() const { return value_; }
    void set_value(float v);  // clamped 0..1; calls on_change when it changes
    Vec2 size{300, 30};
    std::function<void(float)> on_change;

protected:
    friend class World;
    explicit Slider(World& w) : Node(w, NodeKind::Slider) {}

private:
    float value_ = 0;
};

class Toggle : public Node {
public:
    bool value() const { return value_; }
    void set_value(bool v);  // calls on_change when it changes
    Vec2 size{80, 40};
    std::function<void(bool)> on_change;

protected:
    friend class World;
    explicit Toggle(World& w) : Node(w, NodeKind::Toggle) {}

private:
    bool value_ = false;
};

class InputField : public Node {
public:
    std::string text;
    std::string placeholder;
    std::string composition;  // IME text being typed, drawn after `text`
    size_t max_length = 64;   // in bytes
    Vec2 size{400, 60};
    float font_size = 30;
    bool focused = false;
    std::function<void(const std::string&)> on_submit;
    void type(std::string_view utf8);  // appends, bounded by max_length on a UTF-8 boundary
    void backspace();
    void set_composition(std::string_view c);
    void set_focused(bool on);
    uint32_t revision() const { return revision_; }  // bumps when what is shown changes
    void touch() { ++revision_; }                     // after editing `text` directly
    uint32_t render_slot = 0, render_texture = 0, render_revision = 0;  // renderer's cache

protected:
    friend class World;
    explicit InputField(World& w) : Node(w, NodeKind::InputField) {}

private:
    uint32_t revision_ = 1;
};

}  // namespace tr
