// A Windows console's input events as the program's keys.
#include "windows/console_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "tests/windows/key_events.h"

namespace volmi {
namespace {

ConsoleInputEvent up(std::uint16_t virtualKey, char16_t character = 0) {
    ConsoleInputEvent event = keyDown(virtualKey, character);
    event.keyDown = false;
    return event;
}

// The same key with Alt (or another modifier state) held.
ConsoleInputEvent with(std::uint32_t controlState, ConsoleInputEvent event) {
    event.controlState = controlState;
    return event;
}

std::vector<Key> keysOf(const std::vector<ConsoleInputEvent>& events,
                        ConsoleKeyReader reader = ConsoleKeyReader()) {
    std::deque<Key> keys;
    for (const ConsoleInputEvent& event : events) reader.take(event, keys);
    return {keys.begin(), keys.end()};
}

// The code is a code page 437 byte, not a Unicode value: "é" is expected as 0x82.
Key character(unsigned char code) { return Key{Key::Kind::Character, code}; }
Key control(unsigned char code) { return Key{Key::Kind::Control, code}; }
Key special(unsigned char code) { return Key{Key::Kind::Special, code}; }
// A refused key carries code 0, whichever character was refused.
const Key Refused{Key::Kind::Refused, 0};

// One script and the keys it must give.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<ConsoleInputEvent> events;
    std::vector<Key> keys;
};

class ConsoleKeysTest : public ::testing::TestWithParam<KeyCase> {};

// Compares number and order as well as the keys themselves, so a stray extra key fails too. An
// empty expected list means that the events must give nothing.
TEST_P(ConsoleKeysTest, GivesTheKeys) { EXPECT_EQ(keysOf(GetParam().events), GetParam().keys); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Events, ConsoleKeysTest, ::testing::Values(
    KeyCase{"letter", {keyDown('A', u'a'), up('A', u'a')}, {character('a')}},
    KeyCase{"e_acute_is_0x82", {keyDown('E', u'\u00e9')}, {character(0x82)}},
    KeyCase{"box_corner", {keyDown(0, u'\u2554')}, {character(0xC9)}},
    // The glyphs of 0x01, 0x0A, 0x0D and 0x7F would be control codes in the line.
    KeyCase{"control_byte_glyphs", {keyDown(0, u'\u263a'), keyDown(0, u'\u25d9'), keyDown(0, u'\u266a'), keyDown(0, u'\u2302')},
            {Refused, Refused, Refused, Refused}},
    KeyCase{"euro_sign_has_no_form", {keyDown(0, u'\u20ac')}, {Refused}},
    KeyCase{"enter_backspace_tab", {keyDown(VK_RETURN, u'\r'), keyDown(VK_BACK, u'\b'), keyDown(VK_TAB, u'\t')},
            {control(13), control(8), control(9)}},
    // Ctrl+Backspace, and a terminal's Backspace, type DEL: the line editor's
    // other Backspace, never the character 0x7F.
    KeyCase{"delete_code_is_a_control_key", {keyDown(VK_BACK, u'\x7f'), keyDown(0, u'\x7f')},
            {control(0x7F), control(0x7F)}},
    KeyCase{"ctrl_c_key", {keyDown(VK_CONTROL), keyDown('C', u'\x03')}, {control(3)}},
    KeyCase{"ctrl_c_event", {ConsoleInputEvent{ConsoleInputEvent::Kind::CtrlC}}, {control(3)}},
    KeyCase{"escape_with_and_without_character", {keyDown(VK_ESCAPE, u'\x1b'), keyDown(VK_ESCAPE)},
            {control(27), control(27)}},
    KeyCase{"arrows_home_end_delete", {keyDown(VK_LEFT), keyDown(VK_RIGHT), keyDown(VK_UP), keyDown(VK_DOWN),
                                       keyDown(VK_HOME), keyDown(VK_END), keyDown(VK_DELETE), keyDown(VK_INSERT)},
            {special(scan::Left), special(scan::Right), special(scan::Up), special(scan::Down),
             special(scan::Home), special(scan::End), special(scan::Delete), special(scan::Insert)}},
    KeyCase{"function_keys", {keyDown(VK_F1), keyDown(VK_F10), keyDown(VK_F11), keyDown(VK_F12)},
            {special(scan::F1), special(scan::F1 + 9), special(scan::F11), special(scan::F12)}},
    KeyCase{"page_keys", {keyDown(VK_PRIOR), keyDown(VK_NEXT)}, {special(scan::PageUp), special(scan::PageDown)}},
    KeyCase{"modifiers_alone_give_nothing", {keyDown(VK_SHIFT), keyDown(VK_CONTROL), keyDown(VK_MENU), keyDown(VK_CAPITAL)}, {}},
    KeyCase{"a_key_the_console_cannot_name", {keyDown(0)}, {special(scan::Unknown)}},
    KeyCase{"held_down", {keyDown('X', u'x', 3)}, {character('x'), character('x'), character('x')}},
    KeyCase{"alt_and_the_number_pad", {keyDown(VK_MENU), keyDown(VK_NUMPAD1), up(VK_NUMPAD1), up(VK_MENU, u'\u00e9')},
            {character(0x82)}},
    // With NumLock off the pad's digits come as editing keys with Alt held,
    // never as Insert, End, Down (history) or Page Down: é is Alt+1, 3, 0.
    KeyCase{"alt_and_the_number_pad_without_numlock",
            {with(LEFT_ALT_PRESSED, keyDown(VK_MENU)), with(LEFT_ALT_PRESSED, keyDown(VK_END)),
             with(LEFT_ALT_PRESSED, up(VK_END)), with(LEFT_ALT_PRESSED, keyDown(VK_NEXT)),
             with(LEFT_ALT_PRESSED, keyDown(VK_INSERT)), with(LEFT_ALT_PRESSED, keyDown(VK_DOWN)),
             with(RIGHT_ALT_PRESSED, keyDown(VK_CLEAR)), up(VK_MENU, u'\u00e9')},
            {character(0x82)}},
    // The grey keys of the same names are ENHANCED_KEY, and stay editing keys with Alt.
    KeyCase{"alt_and_the_grey_keys", {with(LEFT_ALT_PRESSED | ENHANCED_KEY, keyDown(VK_DOWN)),
                                      with(LEFT_ALT_PRESSED | ENHANCED_KEY, keyDown(VK_HOME))},
            {special(scan::Down), special(scan::Home)}},
    KeyCase{"outside_the_basic_plane", {keyDown(0, u'\xd83d'), keyDown(0, u'\xde00')}, {Refused}},
    KeyCase{"a_lone_low_surrogate", {keyDown(0, u'\xde00')}, {Refused}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });
// clang-format on

// Ctrl+V types the clipboard's text as keys typed one by one would be.
TEST(ConsoleKeysTest, CtrlVTypesTheClipboard) {
    const ConsoleInputEvent ctrlV = with(LEFT_CTRL_PRESSED, keyDown('V', u'\x16'));
    struct Case {
        const char* name;
        std::u16string clipboard;
        std::vector<Key> keys;
    };
    std::vector<Key> longLine(255, character('x'));
    longLine.push_back(Refused);
    longLine.push_back(control(13));
    longLine.push_back(character('y'));
    const Case cases[] = {
        {"letters and code page 437",
         u"Ab\u00e9\u2554",
         {character('A'), character('b'), character(0x82), character(0xC9)}},
        {"no form, and a lone half", u"\u20ac\xd83d", {Refused, Refused}},
        {"each line end one Enter",
         u"a\r\nb\nc\rd",
         {character('a'), control(13), character('b'), control(13), character('c'), control(13),
          character('d')}},
        {"a line cut at the longest the editor takes", std::u16string(300, u'x') + u"\ny",
         longLine},
        // An empty clipboard: the key as it is, which the editor refuses.
        {"nothing to paste", u"", {control(0x16)}},
    };
    for (const Case& c : cases) {
        const std::u16string text = c.clipboard;
        EXPECT_EQ(keysOf({ctrlV, up('V', u'\x16')}, ConsoleKeyReader([text] { return text; })),
                  c.keys)
            << c.name;
    }
    // Without a clipboard to read, and as a plain key without Ctrl.
    EXPECT_EQ(keysOf({ctrlV}), std::vector<Key>{control(0x16)});
    EXPECT_EQ(keysOf({keyDown('V', u'\x16')}, ConsoleKeyReader([] { return u"a"; })),
              std::vector<Key>{control(0x16)});
}

}  // namespace
}  // namespace volmi
