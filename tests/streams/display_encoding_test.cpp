// What each display encoding makes of the bytes a terminal would obey.
#include "streams/display_encoding.h"

#include <gtest/gtest.h>

#include "streams/printable_ascii.h"

namespace volmi {
namespace {

TEST(DisplayEncoderTest, NoByteReachesTheDisplayThatItWouldObey) {
    // A long text, the special bytes in a middle word: ESC, 0x82 (é), 0x9B
    // (a CSI in ISO 8859), DEL, and a box character.
    const Text text =
        Text("I am sad and tired of it ") + "\x1b\x82\x9b\x7f\xcd" + " and more words.";
    const std::string before = "I am sad and tired of it ";
    const std::string after = " and more words.";
    EXPECT_EQ(DisplayEncoder::utf8().encode(text), before + "←é¢⌂═" + after);
    EXPECT_EQ(DisplayEncoder::bytes().encode(text), before +
                                                        "???"
                                                        "?\xcd" +
                                                        after);
    // Where code page 437 is the display's own, 0x80-0x9F are its letters.
    EXPECT_EQ(DisplayEncoder::codePage437().encode(text), before + "?\x82\x9b?\xcd" + after);
}

// The eight-bytes-at-a-time check against the byte-by-byte one: every byte
// value at every place of texts up to 40 bytes long, in a text otherwise
// printable (a first word, a middle word, the overlapping last word).
TEST(PrintableAsciiTest, EveryByteAtEveryPlaceIsSeen) {
    for (std::size_t size = 1; size <= 40; ++size) {
        std::string text(size, 'a');
        for (std::size_t place = 0; place < size; ++place) {
            for (int byte = 0; byte < 256; ++byte) {
                text[place] = static_cast<char>(byte);
                ASSERT_EQ(allPrintableAscii(text.data(), text.size()),
                          isPrintableAscii(static_cast<unsigned char>(byte)))
                    << "byte " << byte << " at " << place << " of " << size;
            }
            text[place] = 'a';
        }
    }
    // The edges of the range in a whole word at once.
    EXPECT_TRUE(allPrintableAscii("\x20\x7e\x20\x7e\x20\x7e\x20\x7e"));
    EXPECT_FALSE(allPrintableAscii("\x20\x7e\x20\x1f\x20\x7e\x20\x7e"));
}

// The runs of printable ASCII copied a word at a time, against the encoding
// of each byte alone: a byte of each kind at every place of texts up to 40
// bytes long.
TEST(DisplayEncoderTest, EachByteIsEncodedWhereverItStands) {
    const auto& forms = cp437Utf8Forms();
    for (std::size_t size = 1; size <= 40; ++size) {
        for (std::size_t place = 0; place < size; ++place) {
            for (const int byte : {0x01, 0x0A, 0x1F, 0x7F, 0x80, 0x9B, 0xCD, 0x61}) {
                Text text(size, 'a');
                text[place] = static_cast<char>(byte);
                std::string utf8, bytes;
                for (const char c : text) {
                    const auto b = static_cast<unsigned char>(c);
                    utf8.append(forms[b].bytes, forms[b].size);
                    bytes += b < 0x20 || (b >= 0x7F && b <= 0x9F) ? '?' : c;
                }
                ASSERT_EQ(DisplayEncoder::utf8().encode(text), utf8)
                    << "byte " << byte << " at " << place << " of " << size;
                ASSERT_EQ(DisplayEncoder::bytes().encode(text), bytes)
                    << "byte " << byte << " at " << place << " of " << size;
            }
        }
    }
}

}  // namespace
}  // namespace volmi
