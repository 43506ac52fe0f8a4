#pragma once
#include <cstdio>
#include <string>

namespace volmi::testing {

// A GoogleTest case name made from a case's own text, so that a case keeps
// its name from build to build and `ctest -R` can pick it: letters and
// digits stay, '@' and '*' and '/' are spelt out, other bytes above 127
// become their hex code, anything else separates words; at most 48
// characters, "empty" for nothing.
inline std::string caseName(const std::string& text) {
    std::string name;
    const auto separate = [&name] {
        if (!name.empty() && name.back() != '_') name += '_';
    };
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            name += static_cast<char>(c);
        } else if (c == '@' || c == '*' || c == '/') {
            separate();
            name += c == '@' ? "at" : c == '*' ? "star" : "slash";
            name += '_';
        } else if (c >= 0x80) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", c);
            separate();
            name += hex;
            name += '_';
        } else if (c != '\'') {
            separate();
        }
    }
    if (name.size() > 48) name.resize(48);
    while (!name.empty() && name.back() == '_') name.pop_back();
    if (!name.empty() && name.front() == '_') name.erase(0, 1);
    return name.empty() ? "empty" : name;
}

}  // namespace volmi::testing
