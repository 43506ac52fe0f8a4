/*
 * Checks how KeyDecoder turns terminal bytes into keys. Each decode call looks at the front of the
 * bytes and returns a status, a key and the number of bytes consumed; the caller removes those and
 * calls again, as keysOf does. The second argument says whether the wait for more bytes is over:
 * with false an unfinished sequence gives NeedMore, with true it is decided from what is there.
 */
#include "unix/key_decoder.h"

#include <gtest/gtest.h>

namespace volmi {
namespace {

using Status = KeyDecoder::Result::Status;

Key special(unsigned char code) { return {Key::Kind::Special, code}; }
Key control(unsigned char code) { return {Key::Kind::Control, code}; }
Key character(unsigned char code) { return {Key::Kind::Character, code}; }
// Stands for input that has no place in a line: its bytes are consumed, but its text is empty.
const Key Refused{Key::Kind::Refused, 0};

// xterm's key strings in keypad transmit mode, as terminfo gives them.
KeyDecoder xtermDecoder(bool utf8 = true) {
    // Only these six strings come from the table; others used below, such as "\x1b[A" or
    // "\x1b[24~", the decoder must know by itself. F1 + 4 is F5, as the scan codes of F1 to F10
    // follow one another.
    return KeyDecoder({{"\x1bOP", scan::F1},
                       {"\x1b[15~", scan::F1 + 4},
                       {"\x1bOA", scan::Up},
                       {"\x1bOD", scan::Left},
                       {"\x1b[3~", scan::Delete},
                       {"\x1bOH", scan::Home}},
                      utf8);
}

// Decodes every key of the bytes, as after the short wait (final).
std::vector<Key> keysOf(const std::string& bytes, bool utf8 = true) {
    const KeyDecoder decoder = xtermDecoder(utf8);
    std::vector<Key> keys;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const auto result = decoder.decode(rest, true);
        // Dropped input would fail here, so mouse reports have a test of their own.
        EXPECT_EQ(result.status, Status::Key);
        EXPECT_GT(result.consumed, 0u);
        keys.push_back(result.key);
        rest.remove_prefix(result.consumed);
    }
    return keys;
}

struct KeyCase {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
};

// GoogleTest finds this by the argument's namespace and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyDecoderTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyDecoderTest, DecodesTheBytesIntoKeys) {
    EXPECT_EQ(keysOf(GetParam().bytes), GetParam().keys);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. In the UTF-8 cases the expected code is the character's place in code page 437:
// E2 95 94 is U+2554, which is 0xC9 there, while the euro sign has no place and is refused.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyDecoderTest,
    ::testing::Values(
        KeyCase{"terminfo_f1", "\x1bOP", {special(scan::F1)}},
        KeyCase{"terminfo_f5", "\x1b[15~", {special(scan::F1 + 4)}},
        KeyCase{"keypad_up", "\x1bOA", {special(scan::Up)}},
        KeyCase{
            "cursor_mode_arrows",
            "\x1b[A\x1b[B\x1b[C\x1b[D",
            {special(scan::Up), special(scan::Down), special(scan::Right), special(scan::Left)}},
        KeyCase{"shifted_arrow_with_parameters", "\x1b[1;2A", {special(scan::Up)}},
        KeyCase{"vt220_keys",
                "\x1b[2~\x1b[5~\x1b[6~\x1b[24~",
                {special(scan::Insert), special(scan::PageUp), special(scan::PageDown),
                 special(scan::F12)}},
        KeyCase{
            "linux_console_f1_f5", "\x1b[[A\x1b[[E", {special(scan::F1), special(scan::F1 + 4)}},
        KeyCase{"unknown_csi_is_one_key", "\x1b[200;5;7x", {special(scan::Unknown)}},
        KeyCase{"ss3_with_modifier", "\x1bO5P", {special(scan::F1)}},
        KeyCase{"lone_esc", "\x1b", {control(27)}},
        KeyCase{"esc_then_letter", "\x1bx", {control(27), character('x')}},
        KeyCase{"esc_esc_sequence", "\x1b\x1bOA", {control(27), special(scan::Up)}},
        KeyCase{"letters_and_enter", "aZ\r", {character('a'), character('Z'), control('\r')}},
        KeyCase{"backspace_codes", "\x7f\x08", {control(0x7F), control(0x08)}},
        KeyCase{"utf8_e_acute", "\xc3\xa9", {character(0x82)}},
        KeyCase{"utf8_box", "\xe2\x95\x94", {character(0xC9)}},
        // The glyphs of control bytes (smiley, the ring of 0x0A, the note of
        // 0x0D, the house of 0x7F) would be control codes in the line.
        KeyCase{"utf8_control_glyphs",
                "\xe2\x98\xba\xe2\x97\x99\xe2\x99\xaa\xe2\x8c\x82",
                {Refused, Refused, Refused, Refused}},
        KeyCase{"utf8_without_pc_form", "\xe2\x82\xac", {Refused}},
        KeyCase{"malformed_byte",
                "\xff"
                "a",
                {Refused, character('a')}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoderTest, WaitsForTheRestOfASequence) {
    const KeyDecoder decoder = xtermDecoder();
    // Each of these can still grow into a longer key: "\x1b[15" into F5 by a "~", "\xc3" into a
    // letter by one more byte.
    for (const char* prefix :
         {"\x1b", "\x1bO", "\x1b[", "\x1b[1", "\x1b[15", "\x1b[1;2", "\xc3", "\xe2\x95"}) {
        EXPECT_EQ(decoder.decode(prefix, false).status, Status::NeedMore) << prefix;
    }
    EXPECT_EQ(decoder.decode("", false).status, Status::Empty);
}

TEST(KeyDecoderTest, AfterTheWaitAPrefixIsDecided) {
    const KeyDecoder decoder = xtermDecoder();
    const auto esc = decoder.decode("\x1b", true);
    EXPECT_EQ(esc.key, control(27));
    EXPECT_EQ(esc.consumed, 1u);
    // The four bytes count as one unknown key; otherwise "[1;" would land in the line as typed
    // text.
    const auto cut = decoder.decode("\x1b[1;", true);
    EXPECT_EQ(cut.key, special(scan::Unknown));
    EXPECT_EQ(cut.consumed, 4u);
}

// An X10 mouse report (ESC [ M and three bytes of any value) is dropped
// whole, however its bytes arrive; what follows it is a key again.
TEST(KeyDecoderTest, AMouseReportIsDroppedWhole) {
    const KeyDecoder decoder = xtermDecoder();
    // Seven bytes, of which the report takes six; the "a" stays for the next call.
    const auto report = decoder.decode("\x1b[M 5(a", false);
    EXPECT_EQ(report.status, Status::Dropped);
    EXPECT_EQ(report.consumed, 6u);
    // The last byte is an ESC that belongs to the report and must not start a new sequence.
    const auto high = decoder.decode("\x1b[M\xff\x80\x1b", false);  // far coordinates, any byte
    EXPECT_EQ(high.status, Status::Dropped);
    EXPECT_EQ(high.consumed, 6u);
    EXPECT_EQ(decoder.decode("\x1b[M 5", false).status, Status::NeedMore);
    // Two of the three bytes came; they go with the report, so " 5" does not turn into keys.
    const auto cut = decoder.decode("\x1b[M 5", true);
    EXPECT_EQ(cut.status, Status::Dropped);
    EXPECT_EQ(cut.consumed, 5u);
}

TEST(KeyDecoderTest, BytesPassUnchangedOutsideUtf8) {
    // With UTF-8 on, the same two bytes are the single character 0x82.
    EXPECT_EQ(keysOf("\xc3\xa9", false), (std::vector<Key>{character(0xC3), character(0xA9)}));
}

TEST(KeyDecoderTest, TheTextOfEachKind) {
    EXPECT_EQ(character('y').asText(), "y");
    EXPECT_EQ(control('\r').asText(), "\r");
    // Both line-end codes give the same text, so a reader needs to test for "\r" only.
    EXPECT_EQ(control('\n').asText(), "\r");
    EXPECT_EQ(control(27).asText(), "\x1b");
    // The length is given because the text starts with a zero byte, which would otherwise end the
    // string at once.
    EXPECT_EQ(special(scan::F1).asText(), std::string("\0\x3b", 2));
    EXPECT_EQ(Refused.asText(), "");
}

}  // namespace
}  // namespace volmi
