#pragma once
#include <deque>
#include <functional>
#include <string>

#include "presentation/key.h"
#include "windows/windows_console_device.h"

namespace volmi {

// Turns a Windows console's input events into the program's keys: typed
// characters into code page 437 (refused when they have no form there),
// control characters as control bytes, the arrows, Home, End, Page Up and
// Down, Insert, Delete and the function keys as keys without a character,
// by their PC scan codes. A key held down repeats as often as the console
// counts; a character composed with Alt and the number pad comes as the
// Alt key goes up (the number pad's keys, which with NumLock off arrive as
// Insert, End, the arrows and the like while Alt is held, give nothing
// meanwhile); one outside the Basic Multilingual Plane in two halves. Keys
// that type nothing (Shift, Ctrl, Alt and the like) give none. Ctrl+V types
// the clipboard's text, where there is a clipboard to read.
class ConsoleKeyReader {
public:
    // The clipboard's text, empty when it has none.
    using Clipboard = std::function<std::u16string()>;

    ConsoleKeyReader() = default;
    explicit ConsoleKeyReader(Clipboard clipboard) : clipboard_(std::move(clipboard)) {}

    void take(const ConsoleInputEvent& event, std::deque<Key>& keys);

private:
    void typed(char32_t codePoint, int times, std::deque<Key>& keys);
    void paste(const std::u16string& text, std::deque<Key>& keys);

    Clipboard clipboard_;
    char16_t highSurrogate_ = 0;
};

}  // namespace volmi
