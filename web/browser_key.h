#pragma once
#include "presentation/key.h"

namespace volmi {

// A key as the page hands it over: kind * KeyKindStep + value, where kind 0
// is a typed character (value: its Unicode code point), 1 a control byte
// (Enter 13, Backspace 127, Ctrl+C 3, ...) and 2 a key without a character
// (value: its PC scan code). page.js packs keys the same way.
constexpr int KeyKindStep = 0x200000;

// The key the line editor and the waits take: a typed character becomes its
// code page 437 byte, or a refused key when it has none (é gives 0x82).
Key keyFromPage(int packed);

}  // namespace volmi
