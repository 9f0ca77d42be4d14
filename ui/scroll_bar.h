#pragma once
// The bar along a list's edge whose thumb shows which part of the content is in view
// and how much of it there is. It reads the view's content limits and the content's
// position each frame and moves its two sprites only when they change. A view without
// limits on its axis (nothing to hold it by yet) shows no bar. With a label to fit, a
// vertical view's limits follow the label's measured height, so a text of any length
// scrolls to its last line and no further.
#include "engine/core/world.h"

namespace tr {

class ScrollBar : public Behaviour {
public:
    Handle<ScrollView> view;
    Handle<Sprite> track, thumb;
    Handle<Label> fit_label;  // optional: the view's limits follow this label's height
    float fit_top = 0;        // the content's position that shows the label's first line

    void update() override;

private:
    float shown_len_ = -1, shown_at_ = -1, fitted_h_ = -1;
};

struct ScrollBarOptions {
    Handle<Label> fit_label;
    float fit_top = 0;
};

// Puts a bar inside the view's right edge (vertical) or bottom edge (sideways).
ScrollBar* add_scroll_bar(World& w, ScrollView& view, const ScrollBarOptions& o = {});

}  // namespace tr
