#pragma once
// The UI kit's inline colour tags in label texts:
//   [rrggbb]    following text in that colour (alpha of the enclosing colour)
//   [rrggbbaa]  following text in that colour and alpha
//   [-]         back to the colour before the last tag (tags nest)
// Hex digits in either case. Any other bracketed text is literal, and a "[-]" with
// nothing to pop is dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tr::render {

struct ColourSpan {
    uint32_t begin = 0, end = 0;  // byte range in TaggedText::text, end exclusive
    uint32_t rgba = 0;            // 0xRRGGBBAA, straight alpha
    bool operator==(const ColourSpan&) const = default;
};

struct TaggedText {
    std::string text;               // the text without its tags
    std::vector<ColourSpan> spans;  // cover text exactly, in order, no empty span
};

// Parses `in`; untagged text gets `base_rgba`. Reuses out's buffers.
void parse_colour_tags(std::string_view in, uint32_t base_rgba, TaggedText& out);
TaggedText parse_colour_tags(std::string_view in, uint32_t base_rgba);

}  // namespace tr::render
