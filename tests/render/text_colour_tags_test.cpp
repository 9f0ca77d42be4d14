#include <gtest/gtest.h>

#include "render/text/colour_tags.h"

namespace tr::render {
namespace {

constexpr uint32_t kBase = 0x112233ff;

struct TagCase {
    const char* in;
    const char* text;
    std::vector<ColourSpan> spans;
};

TEST(ColourTags, ParsesTagsAndKeepsEverythingElseLiteral) {
    const TagCase cases[] = {
        {"", "", {}},
        {"plain", "plain", {{0, 5, kBase}}},
        {"[ff0000]red", "red", {{0, 3, 0xff0000ff}}},  // six digits keep the enclosing alpha
        {"[B3B3B3FF]AUTO", "AUTO", {{0, 4, 0xb3b3b3ff}}},
        {"[00ff0080]half[-]", "half", {{0, 4, 0x00ff0080}}},
        {"LV.[ffff00]12[-]", "LV.12", {{0, 3, kBase}, {3, 5, 0xffff00ff}}},
        {"a[ff0000]b[00ff00]c[-]d[-]e", "abcde",
         {{0, 1, kBase}, {1, 2, 0xff0000ff}, {2, 3, 0x00ff00ff}, {3, 4, 0xff0000ff}, {4, 5, kBase}}},
        // Not colour tags: wrong length, non-hex, signs from_chars would take, unclosed.
        {"[b]x[/b]", "[b]x[/b]", {{0, 8, kBase}}},
        {"[12345]", "[12345]", {{0, 7, kBase}}},
        {"[gg0000]", "[gg0000]", {{0, 8, kBase}}},
        {"[+f0000]", "[+f0000]", {{0, 8, kBase}}},
        {"[ff0000", "[ff0000", {{0, 7, kBase}}},
        {"x [ 50% ]", "x [ 50% ]", {{0, 9, kBase}}},
        // A pop with nothing pushed is dropped; empty runs leave no span.
        {"[-]ok[-]", "ok", {{0, 2, kBase}}},
        {"[ff0000][-]", "", {}},
        // Same colour twice in a row is one span.
        {"[ff0000]a[-][ff0000]b", "ab", {{0, 2, 0xff0000ff}}},
        // Multi-byte text keeps byte ranges on character boundaries.
        {"레벨 [ffff00]٣[-]", "레벨 ٣", {{0, 7, kBase}, {7, 9, 0xffff00ff}}},
    };
    for (const TagCase& c : cases) {
        TaggedText t = parse_colour_tags(c.in, kBase);
        EXPECT_EQ(t.text, c.text) << c.in;
        EXPECT_EQ(t.spans, c.spans) << c.in;
    }
}

TEST(ColourTags, DeepNestingRestoresTheInnermostColours) {
    std::string in;
    for (int i = 0; i < 40; ++i) in += "[0000" + std::string(i % 2 ? "ff" : "aa") + "]x";
    for (int i = 0; i < 40; ++i) in += "[-]y";
    TaggedText t = parse_colour_tags(in, kBase);
    ASSERT_EQ(t.text.size(), 80u);
    // The first pop goes back one level, exactly as with shallow nesting.
    EXPECT_EQ(t.spans[39].rgba, 0x0000ffff);
    EXPECT_EQ(t.spans[40].rgba, 0x0000aaff);
    uint32_t covered = 0;
    for (const ColourSpan& s : t.spans) {
        EXPECT_EQ(s.begin, covered);
        covered = s.end;
    }
    EXPECT_EQ(covered, 80u);
}

}  // namespace
}  // namespace tr::render
