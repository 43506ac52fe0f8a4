#pragma once
#include <string>

namespace volmi {

// Where a line goes that the user must see but that is no part of the
// program's screen: the fatal-error report, and the notice that a terminal
// gets plain lines. The line comes without its line end. A sink that cannot
// write drops the line: there is nowhere left to say so. The POSIX form is
// PosixErrorSink (unix/posix/posix_error_sink.h); the browser edition
// shows the line on its screen.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void reportLine(const std::string& line) = 0;
};

}  // namespace volmi
