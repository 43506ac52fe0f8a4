#pragma once
#include <algorithm>
#include <string>

namespace proof {

// A piped line as the stream console takes it and the transcript keeps it:
// without a CR before the line end and without the control bytes 0x00-0x1F
// and 0x7F, cut to 255 characters, upper-cased in a to z only.
inline std::string lineAsTaken(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(std::remove_if(line.begin(), line.end(),
                              [](char c) {
                                  const auto byte = static_cast<unsigned char>(c);
                                  return byte < 0x20 || byte == 0x7F;
                              }),
               line.end());
    if (line.size() > 255) line.resize(255);
    for (char& c : line) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return line;
}

}  // namespace proof
