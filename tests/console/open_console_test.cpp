// The choice between the consoles, from what the environment says, and the
// line on standard error when a terminal gets plain lines.
#include "console/open_console.h"

#include <gtest/gtest.h>

#include "console/stream_console.h"
#include "tests/support/fake_environment.h"

namespace volmi {
namespace {

TEST(OpenConsoleTest, PlainLinesWhereTheTerminalCannotBeDriven) {
    struct Case {
        const char* what;
        bool inputTerminal;
        bool outputTerminal;
        std::string term;
        std::string report;
    };
    // The report is made when both ends are terminals and TERM does not help; a pipe at either end
    // gets plain lines in silence. In the last case the escape byte 0x1B comes out as '?', so that
    // the report does not send a control to the terminal it is shown on.
    const Case cases[] = {
        {"pipes", false, false, "xterm", ""},
        {"a pipe into a terminal", false, true, "xterm", ""},
        {"a terminal into a pipe", true, false, "xterm", ""},
        {"no TERM", true, true, "", "volmi: TERM is not set; plain lines are used instead\n"},
        {"an unknown TERM, a control byte in it", true, true, "no\x1bsuch",
         "volmi: TERM=no?such: no screen control known; plain lines are used instead\n"},
    };
    ColourTable colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeEnvironment environment;
        environment.inputTerminal = c.inputTerminal;
        environment.outputTerminal = c.outputTerminal;
        environment.term = c.term;
        ::testing::internal::CaptureStderr();
        const std::unique_ptr<Console> console = openConsole(colours, environment);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.report);
        // The console comes back as its base class, so the cast is what tells which kind was
        // chosen.
        EXPECT_NE(dynamic_cast<StreamConsole*>(console.get()), nullptr);
    }
}

}  // namespace
}  // namespace volmi
