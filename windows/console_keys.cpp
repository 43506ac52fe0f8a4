#include "windows/console_keys.h"

#include <windows.h>

#include "presentation/cp437.h"
#include "presentation/line_editor.h"

namespace volmi {
namespace {

struct VirtualKeyScan {
    std::uint16_t virtualKey;
    unsigned char scanCode;
};

// clang-format off
constexpr VirtualKeyScan KeysWithoutCharacter[] = {
    {VK_F1, scan::F1},         {VK_F2, scan::F1 + 1},     {VK_F3, scan::F1 + 2},   {VK_F4, scan::F1 + 3},
    {VK_F5, scan::F1 + 4},     {VK_F6, scan::F1 + 5},     {VK_F7, scan::F1 + 6},   {VK_F8, scan::F1 + 7},
    {VK_F9, scan::F1 + 8},     {VK_F10, scan::F1 + 9},    {VK_F11, scan::F11},     {VK_F12, scan::F12},
    {VK_HOME, scan::Home},     {VK_UP, scan::Up},         {VK_PRIOR, scan::PageUp}, {VK_LEFT, scan::Left},
    {VK_RIGHT, scan::Right},   {VK_END, scan::End},       {VK_DOWN, scan::Down},   {VK_NEXT, scan::PageDown},
    {VK_INSERT, scan::Insert}, {VK_DELETE, scan::Delete},
};
// clang-format on

// The number pad's keys as they come with NumLock off, without the
// ENHANCED_KEY flag that the keys of the same names elsewhere have.
constexpr std::uint16_t NumberPadKeys[] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                           VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};

constexpr unsigned char Enter = 13;
constexpr char16_t CtrlV = 0x16;

bool altHeld(const ConsoleInputEvent& event) {
    return (event.controlState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
}

// A digit of a character being composed: Alt held, and a number pad key
// with NumLock off (with it on, the digits come as VK_NUMPAD0-9 and type
// nothing until Alt goes up).
bool composesWithAlt(const ConsoleInputEvent& event) {
    if (!altHeld(event) || (event.controlState & ENHANCED_KEY) != 0) return false;
    for (const std::uint16_t key : NumberPadKeys) {
        if (key == event.virtualKey) return true;
    }
    return false;
}

bool isCtrlV(const ConsoleInputEvent& event) {
    return event.character == CtrlV && event.virtualKey == 'V' &&
           (event.controlState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

void push(std::deque<Key>& keys, Key key, int times) {
    for (int i = 0; i < times; ++i) keys.push_back(key);
}

}  // namespace

void ConsoleKeyReader::typed(char32_t codePoint, int times, std::deque<Key>& keys) {
    // Control characters and DEL keep their value and skip the code page lookup: a carriage return
    // becomes the Control key 13.
    if (codePoint < 0x20 || codePoint == 0x7F) {
        push(keys, Key{Key::Kind::Control, static_cast<unsigned char>(codePoint)}, times);
        return;
    }
    const int byte = typedCharacterToCp437(codePoint);
    push(keys,
         byte < 0 ? Key{Key::Kind::Refused, 0}
                  : Key{Key::Kind::Character, static_cast<unsigned char>(byte)},
         times);
}

// The text as typed: each line end (CR LF, CR or LF) one Enter, and what a
// line holds past the longest line the editor takes left out, with one
// refused key for it, as typing on would be refused.
void ConsoleKeyReader::paste(const std::u16string& text, std::deque<Key>& keys) {
    std::size_t inLine = 0;
    bool cut = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit == u'\r' || unit == u'\n') {
            if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            keys.push_back(Key{Key::Kind::Control, Enter});
            inLine = 0;
            cut = false;
            continue;
        }
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (inLine == MaxLineLength) {
            if (!cut) keys.push_back(Key{Key::Kind::Refused, 0});
            cut = true;
            continue;
        }
        // A lone half has no code page 437 form, and is refused as typed.
        typed(unit, 1, keys);
        ++inLine;
    }
}

void ConsoleKeyReader::take(const ConsoleInputEvent& event, std::deque<Key>& keys) {
    if (event.kind == ConsoleInputEvent::Kind::CtrlC) {
        keys.push_back(Key{Key::Kind::Control, control::CtrlC});
        return;
    }
    if (event.kind != ConsoleInputEvent::Kind::Key) return;
    const int times = event.repeatCount > 0 ? event.repeatCount : 1;
    const char16_t unit = event.character;
    if (!event.keyDown) {
        // Alt and a number typed on the number pad: the character comes as
        // Alt goes up.
        if (event.virtualKey == VK_MENU && unit != 0) typed(unit, 1, keys);
        return;
    }
    if (isCtrlV(event) && clipboard_) {
        const std::u16string text = clipboard_();
        if (!text.empty()) {
            for (int i = 0; i < times; ++i) paste(text, keys);
            return;
        }
    }
    if (unit != 0) {
        if (isHighSurrogate(unit)) {
            highSurrogate_ = unit;
            return;
        }
        if (isLowSurrogate(unit)) {
            const bool paired = highSurrogate_ != 0;
            const char32_t codePoint = 0x10000 +
                                       ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) +
                                       (unit - 0xDC00);
            highSurrogate_ = 0;
            if (paired) typed(codePoint, times, keys);
            if (!paired) push(keys, Key{Key::Kind::Refused, 0}, 1);
            return;
        }
        highSurrogate_ = 0;
        typed(unit, times, keys);
        return;
    }
    if (composesWithAlt(event)) return;
    for (const VirtualKeyScan& key : KeysWithoutCharacter) {
        if (key.virtualKey == event.virtualKey) {
            push(keys, Key{Key::Kind::Special, key.scanCode}, times);
            return;
        }
    }
    // Esc typed without its character (as Wine's console reports it), and a
    // key the console itself could not name.
    if (event.virtualKey == VK_ESCAPE) push(keys, Key{Key::Kind::Control, control::Esc}, times);
    if (event.virtualKey == 0) push(keys, Key{Key::Kind::Special, scan::Unknown}, times);
}

}  // namespace volmi
