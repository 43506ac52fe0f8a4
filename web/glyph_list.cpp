// A build-time tool: writes the code points that the screen can show, one a
// line in hex, to the file named by its argument: the glyph of each code
// page 437 byte, from the program's own table. make_site.py cuts the screen's
// font to these. Built with em++ and run under node, its file system the host's.
#include <cstdio>

#include "presentation/cp437.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyph_list FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (int byte = 0; byte < 256; ++byte) {
        std::fprintf(
            out, "%X\n",
            static_cast<unsigned>(volmi::cp437ToCodePoint(static_cast<unsigned char>(byte))));
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
