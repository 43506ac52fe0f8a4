#include "engine/text.h"

namespace volmi {

void upperCaseInPlace(Text& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

Text upperCased(Text text) {
    upperCaseInPlace(text);
    return text;
}

}  // namespace volmi
