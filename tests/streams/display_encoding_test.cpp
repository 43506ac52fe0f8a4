// What each display encoding makes of the bytes a terminal would obey.
#include "streams/display_encoding.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace volmi
