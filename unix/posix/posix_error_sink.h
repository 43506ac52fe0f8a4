#pragma once
#include "platform/report_sink.h"

namespace volmi {

// Report lines to standard error, each with its line end in one write.
class PosixErrorSink : public ReportSink {
public:
    void reportLine(const std::string& line) override;
};

}  // namespace volmi
