// The choice between the consoles, from what the environment says, and the
// line on standard error when a terminal gets plain lines.
#include "unix/open_console.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "streams/stream_console.h"
#include "tests/support/fake_environment.h"
#include "tests/support/fake_stream.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/recording_console.h"

namespace volmi {
namespace {

// Every row must end in a StreamConsole; what differs is whether a notice explains it.
TEST(OpenConsoleTest, PlainLinesWhereTheTerminalCannotBeDriven) {
    struct Case {
        const char* what;
        bool inputTerminal;
        bool outputTerminal;
        std::string term;
        std::string report;
        // Zero stands for no error, so the rows that never get as far as taking the terminal can
        // leave it out.
        int takeError = 0;
    };
    // With a pipe at either end the plain lines are expected and no notice is due. With a terminal
    // at both ends one notice gives the reason, and the ESC byte in the TERM value appears in it
    // as '?', so it cannot act on the terminal showing the notice.
    const Case cases[] = {
        {"pipes", false, false, "xterm", ""},
        {"a pipe into a terminal", false, true, "xterm", ""},
        {"a terminal into a pipe", true, false, "xterm", ""},
        {"no TERM", true, true, "", "volmi: TERM is not set; plain lines are used instead"},
        {"an unknown TERM, a control byte in it", true, true, "no\x1bsuch",
         "volmi: TERM=no?such: no screen control known; plain lines are used instead"},
        // A known TERM, and the terminal that cannot be taken says why.
        {"no descriptor left", true, true, "xterm",
         "volmi: the terminal could not be set up (Too many files); plain lines are used instead",
         EMFILE},
        {"no memory for the restore", true, true, "xterm",
         "volmi: the terminal could not be set up (Out of memory); plain lines are used instead",
         ENOMEM},
    };
    ColourTable colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeEnvironment environment;
        environment.inputTerminal = c.inputTerminal;
        environment.outputTerminal = c.outputTerminal;
        environment.term = c.term;
        RecordingReports notices;
        // The state is shared with the fake, so the error can be set before the fake is handed
        // over to openConsole.
        auto terminal = std::make_shared<FakeTerminal::State>();
        terminal->takeError = c.takeError;
        const std::unique_ptr<Console> console = openConsole(
            colours, environment,
            ConsoleDevices{std::make_unique<FakeTerminal>(terminal),
                           std::make_unique<FakeStream>(std::make_shared<FakeStreamState>())},
            notices);
        // An empty report means no notice at all, which differs from one empty line.
        EXPECT_EQ(notices.lines, c.report.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.report});
        // The static type is just Console; the cast gives null unless the object really is the
        // stream console.
        EXPECT_NE(dynamic_cast<StreamConsole*>(console.get()), nullptr);
    }
}

}  // namespace
}  // namespace volmi
