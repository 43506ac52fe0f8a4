/*
 * Checks how the command line decides the colours: the program's arguments are joined into one
 * text, and a switch found in that text makes every slot of the table the same colour. Without the
 * switch each slot keeps its own number as its colour.
 */
#include "presentation/colour_table.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace volmi {
namespace {

struct CommandLineCase {
    const char* commandLine;
    bool monochrome;
};

// Names the case in test listings (the default prints raw bytes).
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << '"' << c.commandLine << '"'; }

class ColourTableTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(ColourTableTest, FillsEverySlot) {
    ColourTable table;
    initColourTable(table, GetParam().commandLine);
    // Slots count from 1 up to and including ColourSlotCount. In monochrome each of them holds 7.
    for (int slot = 1; slot <= ColourSlotCount; ++slot) {
        EXPECT_EQ(table.colourOf(slot), GetParam().monochrome ? 7 : slot) << "slot " << slot;
    }
}

// The switch is a slash directly followed by M in either case, anywhere in the text, even inside a
// word as in "please/mx". The letter alone, the two in reverse order or a blank between them do
// not count.
INSTANTIATE_TEST_SUITE_P(CommandLines, ColourTableTest,
                         ::testing::Values(CommandLineCase{"/m", true}, CommandLineCase{"/M", true},
                                           CommandLineCase{"/MONO", true},
                                           CommandLineCase{"colour please/mx", true},
                                           CommandLineCase{"x /M y", true},
                                           CommandLineCase{"", false}, CommandLineCase{"M", false},
                                           CommandLineCase{"-M m/", false},
                                           CommandLineCase{"/ M", false}),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) {
                             return testing::caseName(info.param.commandLine) +
                                    (info.param.monochrome ? "_monochrome" : "_colour");
                         });

TEST(CommandLineTest, JoinsArgumentsAfterTheProgramName) {
    const char* argv[] = {"volmi", "/m", "two words"};
    EXPECT_EQ(commandLine(3, argv), "/m two words");
    // The array still holds three texts, so this shows that the count decides where the joining
    // stops.
    EXPECT_EQ(commandLine(1, argv), "");
}

}  // namespace
}  // namespace volmi
