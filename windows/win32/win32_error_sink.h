#pragma once
#include "platform/report_sink.h"

namespace volmi {

// Report lines to the standard error handle, each ended by CR LF.
class Win32ErrorSink : public ReportSink {
public:
    void reportLine(const std::string& line) override;
};

}  // namespace volmi
