#pragma once
#include <string>

namespace volmi {

// Where a line goes that the user must see but that is no part of the
// program's screen: the fatal-error report, and the notice that a terminal
// gets plain lines. The line comes without its line end. A sink that cannot
// write drops the line: there is nowhere left to say so. The Unix and Windows
// editions write it to standard error (PosixErrorSink, Win32ErrorSink); the
// browser edition shows it on its screen (ConsoleReportSink).
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void reportLine(const std::string& line) = 0;
};

}  // namespace volmi
