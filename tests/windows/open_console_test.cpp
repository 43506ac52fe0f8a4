// The Windows host's choice between the consoles, from what the environment
// says and whether the console can be taken; the code pages where plain
// streams meet a console, and the line in a Cygwin or MSYS2 pty.
#include "windows/open_console.h"

#include <gtest/gtest.h>

#include "presentation/screen_console.h"
#include "streams/stream_console.h"
#include "tests/support/fake_stream.h"
#include "tests/support/recording_console.h"
#include "tests/windows/fake_console_device.h"

namespace volmi {
namespace {

struct FakeWindowsEnvironment : WindowsEnvironment {
    bool inputConsole = false;
    bool outputConsole = false;
    bool echoes = false;
    bool pty = false;

    bool inputIsTerminal() const override { return inputConsole; }
    bool outputIsTerminal() const override { return outputConsole; }
    bool inputEchoes() const override { return echoes; }
    std::string terminalType() const override { return {}; }
    bool localeIsUtf8() const override { return false; }
    bool inputIsPty() const override { return pty; }
};

const char* const PtyNotice =
    "volmi: this terminal gives Windows programs plain lines; for the screens, run volmi.exe in "
    "Windows Terminal, or as: winpty volmi.exe";

TEST(WindowsOpenConsoleTest, TheConsoleWhereItCanBeTakenPlainStreamsElsewhere) {
    struct Case {
        const char* what;
        bool inputConsole;
        bool outputConsole;
        bool echoes;
        bool pty;
        bool takes;
        bool windowsConsole;
        bool lineWrittenBack;  // the line read shows in the output
        std::string notice;
    };
    const Case cases[] = {
        {"the console", true, true, false, false, true, true, false, ""},
        // volmi.exe > CON: the output the console's, opened for writing alone.
        {"a console that cannot be taken", true, true, true, false, false, false, false, ""},
        {"pipes", false, false, false, false, true, false, true, ""},
        // volmi.exe > out.txt: the console reads and echoes each line itself.
        {"the console into a file", true, false, true, false, true, false, false, ""},
        {"a file into the console", false, true, false, false, true, false, true, ""},
        {"mintty's pty", false, false, false, true, true, false, false, PtyNotice},
    };
    ColourTable colours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWindowsEnvironment environment;
        environment.inputConsole = c.inputConsole;
        environment.outputConsole = c.outputConsole;
        environment.echoes = c.echoes;
        environment.pty = c.pty;
        const auto console = std::make_shared<FakeConsoleDevice::State>();
        console->takes = c.takes;
        console->steps = {{}};
        const auto streams = std::make_shared<FakeStreamState>();
        streams->chunks = {"hello\n"};
        int codePageSwitches = 0;
        RecordingReports notices;
        std::unique_ptr<Console> chosen =
            openConsole(colours, environment,
                        WindowsConsoleDevices{std::make_unique<FakeConsoleDevice>(console),
                                              std::make_unique<FakeStream>(streams),
                                              [&] { ++codePageSwitches; }},
                        notices);
        EXPECT_EQ(dynamic_cast<ScreenConsole*>(chosen.get()) != nullptr, c.windowsConsole);
        EXPECT_EQ(dynamic_cast<StreamConsole*>(chosen.get()) != nullptr, !c.windowsConsole);
        EXPECT_EQ(console->taken, c.takes && c.inputConsole && c.outputConsole);
        EXPECT_EQ(codePageSwitches, c.windowsConsole ? 0 : 1);
        EXPECT_EQ(notices.lines, c.notice.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.notice});
        if (!c.windowsConsole) {
            EXPECT_EQ(chosen->readLine(), "hello");
            chosen.reset();  // what it holds written out
            EXPECT_EQ(streams->written.find("hello") != std::string::npos, c.lineWrittenBack);
        }
    }
}

}  // namespace
}  // namespace volmi
