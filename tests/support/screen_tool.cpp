// The golden screens for the script tests.
//
//   volmi_screen_tool check NAME <CAPTURE   the screen of `tmux capture-pane -p -e`
//                                           against tests/screens/NAME.screen;
//                                           prints the differences, status 1
//   volmi_screen_tool same EXPECTED SHOWN   two such captures, files, showing the
//                                           same screen (text, and colour of
//                                           each character)
// Either way every cell's background must be black (or the terminal's own),
// as the PC's screens have it.
//   volmi_screen_tool rows NAME             the screen's rows that hold text, in
//                                           code page 437, as the stream console
//                                           writes a screen drawn at set rows
//   volmi_screen_tool text NAME             the rows that hold text, in UTF-8, as
//                                           a terminal without screen control
//                                           shows them
//   volmi_screen_tool lines NAME            rows 1 to the last that holds text,
//                                           as it writes a screen drawn line
//                                           by line from the top
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/cp437.h"
#include "tests/support/golden_screen.h"

namespace {

using volmi::GoldenScreen;

// PC colour of an SGR colour index 0-7 (black, red, green, yellow, blue,
// magenta, cyan, white).
constexpr int pcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The background of the cells, as an SGR colour index: 0 black, -1 the
// terminal's own.
struct Background {
    int colour = -1;
    bool black() const { return colour <= 0; }
};

// Applies the parameters of one SGR sequence to the foreground colour and
// the background.
void applySgr(const std::string& parameters, int& colour, Background& background) {
    std::vector<int> values;
    std::string number;
    for (char c : parameters + ";") {
        if (c == ';') {
            values.push_back(number.empty() ? 0 : std::stoi(number));
            number.clear();
        } else {
            number += c;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int v = values[i];
        if (v == 0) {
            colour = 7;
            background.colour = -1;
        } else if (v == 39) {
            colour = 7;
        } else if (v == 49) {
            background.colour = -1;
        } else if (v >= 40 && v <= 47) {
            background.colour = v - 40;
        } else if (v >= 100 && v <= 107) {
            background.colour = v - 100 + 8;
        } else if (v >= 30 && v <= 37) {
            colour = pcOfAnsi[v - 30];
        } else if (v >= 90 && v <= 97) {
            colour = pcOfAnsi[v - 90] + 8;
        } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
            if (v == 38 && values[i + 2] < 16)
                colour = pcOfAnsi[values[i + 2] & 7] + (values[i + 2] & 8);
            if (v == 48) background.colour = values[i + 2];
            i += 2;
        }
    }
}

// The screen of a capture with its colour sequences: text and colour of each
// character; the rows with a cell on another background than black, in
// `otherBackgrounds`.
GoldenScreen fromCapture(std::istream& in, std::string& otherBackgrounds) {
    GoldenScreen screen;
    std::string line;
    int colour = 7;
    Background background;
    for (int row = 0; row < GoldenScreen::Rows && std::getline(in, line); ++row) {
        std::string text, colours;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                const std::size_t end = line.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
                if (end == std::string::npos) break;
                if (line[end] == 'm') {
                    applySgr(line.substr(i + 2, end - i - 2), colour, background);
                }
                i = end + 1;
                continue;
            }
            char32_t codePoint = 0;
            int size = volmi::decodeUtf8(line.data() + i, line.size() - i, codePoint);
            if (size <= 0) size = 1;
            text.append(line, i, static_cast<std::size_t>(size));
            colours += line[i] == ' ' ? ' ' : volmi::colourDigit(colour);
            if (!background.black() && otherBackgrounds.find("row " + std::to_string(row + 1) +
                                                             ":") == std::string::npos) {
                otherBackgrounds += "row " + std::to_string(row + 1) + ": a cell on background " +
                                    std::to_string(background.colour) + "\n";
            }
            i += static_cast<std::size_t>(size);
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        while (!colours.empty() && colours.back() == ' ') colours.pop_back();
        screen.text[row] = text;
        screen.colours[row] = colours;
    }
    return screen;
}

// Prints the differences of what was shown from what was expected; the
// status.
int report(const std::string& expectedName, const GoldenScreen& expected, const GoldenScreen& shown,
           const std::string& otherBackgrounds) {
    const std::string differences = volmi::screenDifferences(expected, shown) + otherBackgrounds;
    if (differences.empty()) return 0;
    std::cout << "the screen differs from " << expectedName << ":\n" << differences;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc != (command == "same" ? 4 : 3)) {
        std::fprintf(stderr, "usage: %s check|rows|text|lines NAME, or same EXPECTED SHOWN\n",
                     argv[0]);
        return 2;
    }
    try {
        if (command == "same") {
            std::ifstream expectedCapture(argv[2]);
            std::ifstream shownCapture(argv[3]);
            if (!expectedCapture || !shownCapture)
                throw std::runtime_error("cannot read the captures");
            std::string ignored;
            std::string otherBackgrounds;
            const GoldenScreen expected = fromCapture(expectedCapture, ignored);
            return report(argv[2], expected, fromCapture(shownCapture, otherBackgrounds),
                          otherBackgrounds);
        }
        const GoldenScreen golden = volmi::loadGoldenScreen(argv[2]);
        if (command == "text") {
            for (const std::string& row : golden.text) {
                if (!row.empty()) std::cout << row << '\n';
            }
            return 0;
        }
        if (command == "rows" || command == "lines") {
            int last = GoldenScreen::Rows;
            while (last > 0 && golden.text[last - 1].empty()) --last;
            for (int row = 0; row < last; ++row) {
                if (command == "lines" || !golden.text[row].empty()) {
                    std::cout << volmi::utf8ToCp437(golden.text[row]) << '\n';
                }
            }
            return 0;
        }
        if (command == "check") {
            std::string otherBackgrounds;
            const GoldenScreen shown = fromCapture(std::cin, otherBackgrounds);
            return report(std::string(argv[2]) + ".screen", golden, shown, otherBackgrounds);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    std::fprintf(stderr, "no command %s\n", argv[1]);
    return 2;
}
