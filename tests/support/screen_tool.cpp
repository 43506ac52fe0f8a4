// The golden screens for the script tests.
//
//   volmi_screen_tool check NAME <CAPTURE   the screen of `tmux capture-pane -p -e`
//                                           against tests/screens/NAME.screen;
//                                           prints the differences, status 1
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
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "presentation/cp437.h"
#include "tests/support/golden_screen.h"

namespace {

using volmi::GoldenScreen;

// PC colour of an SGR colour index 0-7 (black, red, green, yellow, blue,
// magenta, cyan, white).
constexpr int pcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Applies the parameters of one SGR sequence to the foreground colour.
void applySgr(const std::string& parameters, int& colour) {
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
        if (v == 0 || v == 39) {
            colour = 7;
        } else if (v >= 30 && v <= 37) {
            colour = pcOfAnsi[v - 30];
        } else if (v >= 90 && v <= 97) {
            colour = pcOfAnsi[v - 90] + 8;
        } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
            if (v == 38 && values[i + 2] < 16)
                colour = pcOfAnsi[values[i + 2] & 7] + (values[i + 2] & 8);
            i += 2;
        }
    }
}

// The screen of a capture with its colour sequences: text and colour of each
// character.
GoldenScreen fromCapture(std::istream& in) {
    GoldenScreen screen;
    std::string line;
    int colour = 7;
    for (int row = 0; row < GoldenScreen::Rows && std::getline(in, line); ++row) {
        std::string text, colours;
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
                const std::size_t end = line.find_first_of("ABCDEFGHJKSTfmnsu", i + 2);
                if (end == std::string::npos) break;
                if (line[end] == 'm') applySgr(line.substr(i + 2, end - i - 2), colour);
                i = end + 1;
                continue;
            }
            char32_t codePoint = 0;
            int size = volmi::decodeUtf8(line.data() + i, line.size() - i, codePoint);
            if (size <= 0) size = 1;
            text.append(line, i, static_cast<std::size_t>(size));
            colours += line[i] == ' ' ? ' ' : volmi::colourDigit(colour);
            i += static_cast<std::size_t>(size);
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        while (!colours.empty() && colours.back() == ' ') colours.pop_back();
        screen.text[row] = text;
        screen.colours[row] = colours;
    }
    return screen;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s check|rows|text|lines NAME\n", argv[0]);
        return 2;
    }
    const std::string command = argv[1];
    try {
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
            const std::string differences = volmi::screenDifferences(golden, fromCapture(std::cin));
            if (differences.empty()) return 0;
            std::cout << "the screen differs from " << argv[2] << ".screen:\n" << differences;
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    std::fprintf(stderr, "no command %s\n", argv[1]);
    return 2;
}
