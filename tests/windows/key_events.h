#pragma once
#include <cstdint>

#include "windows/windows_console_device.h"

namespace volmi {

// A key pressed, as the console's input events give it.
inline ConsoleInputEvent keyDown(std::uint16_t virtualKey, char16_t character = 0,
                                 std::uint16_t repeat = 1) {
    ConsoleInputEvent event;
    event.keyDown = true;
    event.virtualKey = virtualKey;
    event.character = character;
    event.repeatCount = repeat;
    return event;
}

}  // namespace volmi
