#include "presentation/cp437.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace volmi {
namespace {

struct GlyphCase {
    unsigned char byte;
    const char* utf8;
};

void PrintTo(const GlyphCase& c, std::ostream* os) { *os << static_cast<int>(c.byte); }

class Cp437GlyphTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(Cp437GlyphTest, ConvertsBothWays) {
    const GlyphCase& c = GetParam();
    EXPECT_EQ(cp437ToUtf8(Text(1, static_cast<char>(c.byte))), c.utf8);
    EXPECT_EQ(utf8ToCp437(c.utf8), Text(1, static_cast<char>(c.byte)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Glyphs, Cp437GlyphTest,
    ::testing::Values(
        // The six box characters of the screens.
        GlyphCase{0xC9, "╔"}, GlyphCase{0xCD, "═"}, GlyphCase{0xBB, "╗"}, GlyphCase{0xBA, "║"},
        GlyphCase{0xC8, "╚"}, GlyphCase{0xBC, "╝"},
        // Letters and signs of the upper half, from the program's own table.
        GlyphCase{0x82, "é"}, GlyphCase{0x80, "Ç"}, GlyphCase{0xE1, "ß"}, GlyphCase{0x9C, "£"},
        GlyphCase{0xFE, "■"}, GlyphCase{0xFF, "\u00A0"},
        // The glyphs of the control bytes, never control characters.
        GlyphCase{0x01, "☺"}, GlyphCase{0x03, "♥"}, GlyphCase{0x07, "•"}, GlyphCase{0x0A, "◙"},
        GlyphCase{0x0D, "♪"}, GlyphCase{0x1B, "←"}, GlyphCase{0x1F, "▼"}, GlyphCase{0x7F, "⌂"},
        GlyphCase{'A', "A"}, GlyphCase{'~', "~"}),
    [](const ::testing::TestParamInfo<GlyphCase>& info) {
        char name[16];
        std::snprintf(name, sizeof name, "byte%02X", info.param.byte);
        return std::string(name);
    });
// clang-format on

TEST(Cp437Test, EveryByteGoesToUtf8AndBack) {
    for (int byte = 1; byte < 256; ++byte) {
        const Text text(1, static_cast<char>(byte));
        const std::string utf8 = cp437ToUtf8(text);
        EXPECT_EQ(utf8ToCp437(utf8), text) << "byte " << byte;
        for (char c : utf8)
            EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << "byte " << byte;
    }
}

TEST(Cp437Test, DropsWhatHasNoPcFormAndMalformedBytes) {
    // clang-format off
    EXPECT_EQ(utf8ToCp437("a\xE2\x82\xAC" "b"), "ab");  // the euro sign
    EXPECT_EQ(utf8ToCp437("a\xF0\x9F\x98\x80" "b"), "ab");  // an emoji
    EXPECT_EQ(utf8ToCp437("a\xC3" "b\xFF" "c\xC0\xAF"), "abc");  // cut, invalid, overlong
    // clang-format on
    EXPECT_EQ(utf8ToCp437("tab\there"), "tab\there");  // ASCII controls keep their byte
}

// What typed characters become: a control byte's glyph becomes nothing, as a
// character without a PC form does; ASCII and the other glyphs their byte.
TEST(Cp437Test, TheGlyphsOfControlBytesAreNeverTyped) {
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t cp = cp437ToCodePoint(static_cast<unsigned char>(byte));
        const bool control = byte < 0x20 || byte == 0x7F;
        EXPECT_EQ(typedCharacterToCp437(cp), control ? -1 : byte) << "byte " << byte;
    }
    EXPECT_EQ(typedCharacterToCp437(U'\t'), '\t');  // ASCII controls are keys of their own
    EXPECT_EQ(typedCharacterToCp437(U'\u20AC'), -1);
    const std::string utf8 = "a\u263Ab\u25D9c\u266Ad\u2302\u00E9";
    Text typed;
    appendTypedUtf8AsCp437(typed, utf8.data(), utf8.size());
    EXPECT_EQ(typed, "abcd\x82");
}

TEST(Cp437Test, DecodesUtf8CharacterByCharacter) {
    char32_t cp = 0;
    EXPECT_EQ(decodeUtf8("\xC3\xA9", 2, cp), 2);
    EXPECT_EQ(cp, U'é');
    EXPECT_EQ(decodeUtf8("\xE2\x95", 2, cp), 0);  // the rest is still to come
    EXPECT_EQ(decodeUtf8("\x80", 1, cp), -1);
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80", 3, cp), -1);  // a surrogate
}

}  // namespace
}  // namespace volmi
