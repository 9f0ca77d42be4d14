/*
 * Splits a label into plain text and colour spans in one pass from left to right. Text between
 * brackets is appended in the current colour; a colour tag pushes that colour on a small stack and
 * "[-]" pops it. Brackets that form no tag stay in the text.
 */
#include "render/text/colour_tags.h"

#include <charconv>

namespace tr::render {
namespace {

// Tags nest, but label texts are short; deeper nesting than this keeps the
// innermost colours and forgets the oldest.
constexpr int kMaxDepth = 16;

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// "[rrggbb]" or "[rrggbbaa]" at the start of s: the colour, and the tag's length.
bool read_colour_tag(std::string_view s, uint32_t enclosing, uint32_t& rgba, size_t& len) {
    // The closing bracket's position gives the digit count: 7 means six digits, 9 means eight. A
    // missing bracket fails here too.
    size_t close = s.find(']');
    if (close != 7 && close != 9) return false;
    std::string_view hex = s.substr(1, close - 1);
    for (char c : hex)
        if (!is_hex(c)) return false;
    uint32_t v = 0;
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
    // Six digits leave room for the alpha: "ff8000" inside alpha 80 gives ff800080.
    rgba = hex.size() == 6 ? (v << 8) | (enclosing & 0xffu) : v;
    len = close + 1;
    return true;
}

}  // namespace

// out is cleared first, so in must not point into out.text.
void parse_colour_tags(std::string_view in, uint32_t base_rgba, TaggedText& out) {
    out.text.clear();
    out.spans.clear();
    uint32_t stack[kMaxDepth];
    int depth = 0;
    uint32_t current = base_rgba;

    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        auto begin = uint32_t(out.text.size());
        out.text.append(piece);
        auto end = uint32_t(out.text.size());
        // Touching pieces of one colour are joined, so "a[b", appended in three pieces, is still a
        // single span from 0 to 3.
        if (!out.spans.empty() && out.spans.back().rgba == current && out.spans.back().end == begin)
            out.spans.back().end = end;
        else
            out.spans.push_back({begin, end, current});
    };

    size_t i = 0;
    while (i < in.size()) {
        size_t open = in.find('[', i);
        if (open == std::string_view::npos) {
            append(in.substr(i));
            break;
        }
        append(in.substr(i, open - i));
        std::string_view rest = in.substr(open);
        uint32_t colour = 0;
        size_t len = 0;
        if (rest.substr(0, 3) == "[-]") {
            // With an empty stack the colour stays, but the tag is still skipped.
            if (depth > 0) current = stack[--depth];
            i = open + 3;
        } else if (read_colour_tag(rest, current, colour, len)) {
            if (depth == kMaxDepth) {
                // Drops the oldest colour to make room. After 17 open tags, 16 pops lead back to
                // the first tag's colour, not to the base.
                for (int k = 1; k < kMaxDepth; ++k) stack[k - 1] = stack[k];
                --depth;
            }
            stack[depth++] = current;
            current = colour;
            i = open + len;
        } else {
            // Just the bracket is taken as text, so in "[[ff0000]" the second one still starts a
            // tag.
            append(rest.substr(0, 1));  // a literal '['
            i = open + 1;
        }
    }
}

TaggedText parse_colour_tags(std::string_view in, uint32_t base_rgba) {
    TaggedText out;
    parse_colour_tags(in, base_rgba, out);
    return out;
}

}  // namespace tr::render
