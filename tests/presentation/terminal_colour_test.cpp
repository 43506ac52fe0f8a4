#include "presentation/terminal_colour.h"

#include <gtest/gtest.h>

namespace volmi {
namespace {

TEST(TerminalColourTest, SwapsRedAndBlueKeepsBright) {
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(terminalColourOf(pc), expected[pc]) << "PC colour " << pc;
    EXPECT_EQ(terminalColourOf(16), 7);  // slot 16 of colour mode holds no colour
}

}  // namespace
}  // namespace volmi
