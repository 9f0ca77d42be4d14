/*
 * Copies a label's text settings into the style its picture is painted from, leaving the label's
 * colour out.
 */
#include "render/draw/label_style.h"

#include "engine/core/widgets.h"
#include "render/text/text.h"

namespace tr::render {

void label_text_style(const Label& l, TextStyle& style) {
    style.text = l.text();
    style.size = l.font_size();
    style.align = l.align() == TextAlign::Left    ? TextStyle::Left
                  : l.align() == TextAlign::Right ? TextStyle::Right
                                                  : TextStyle::Center;
    const TextFit& fit = l.fit();
    // Only a wrapping label gets a line width; fit_w and fit_h carry the box either way.
    style.max_width = fit.wrap ? fit.box.x : 0;
    style.fit_w = fit.box.x;
    style.fit_h = fit.box.y;
    style.min_size = fit.min_size;
    style.outline = l.outline();
}

}  // namespace tr::render
