#pragma once
#include "platform/report_sink.h"
#include "presentation/console.h"

namespace volmi {

// Report lines written on the console's own screen, for an edition whose
// screen is the only place the user looks (the browser page). The console
// must outlive the sink.
class ConsoleReportSink : public ReportSink {
public:
    explicit ConsoleReportSink(Console& console) : console_(console) {}
    void reportLine(const std::string& line) override { console_.writeLine(line); }

private:
    Console& console_;
};

}  // namespace volmi
