#pragma once
// The text style a label is drawn with: its text, size, alignment, outline and fit
// box. The draw-list builder and the text-fit checks use the same conversion.
namespace tr {
class Label;
}

namespace tr::render {

struct TextStyle;

// Overwrites every field of `style` that a label decides (the rest keep TextStyle's
// defaults when `style` is fresh).
void label_text_style(const Label& label, TextStyle& style);

}  // namespace tr::render
