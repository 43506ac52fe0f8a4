#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace volmi {

// Every text the program handles is a byte string in code page 437.
// Positions in the program's rules count from 1; code uses 0-based indices.
using Text = std::string;

// Upper-cases the letters a to z; every other byte, code page 437 letters
// included, is left as it is. Independent of the locale.
void upperCaseInPlace(Text& text);
Text upperCased(Text text);

// Puts the n bytes at `bytes` (or the bytes of a view), which lie outside
// `text`, in its place. Emptying and appending costs about half of what
// assigning does: libstdc++'s assign goes through its general
// replace, which allows for a source inside the string itself. A reply or a
// rest phrase is set this way at every turn.
inline void setText(Text& text, const char* bytes, std::size_t n) {
    text.clear();
    text.append(bytes, n);
}
inline void setText(Text& text, std::string_view bytes) {
    setText(text, bytes.data(), bytes.size());
}

}  // namespace volmi
