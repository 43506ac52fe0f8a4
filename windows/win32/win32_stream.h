#pragma once
#include <memory>

#include "platform/stream_device.h"

namespace volmi {

// The streams on the standard handles, whatever they are (pipes, files, a
// console in its own line mode). A thread of the stream's own blocks in
// ReadFile and hands what it reads over, so that a wait can end by input or
// by the break alike (an anonymous pipe cannot be waited on). Line ends go
// out as CR LF, as Windows text has them. A pipe or file that fails to read
// for another reason than its end is a read error; a console that cannot be
// read is at its end, as a terminal that hung up. The break is Ctrl+C, through the
// control handler (windows/win32/win32_console_control.h), installed first.
class Win32Stream : public StreamDevice {
public:
    Win32Stream();
    ~Win32Stream() override;
    Win32Stream(const Win32Stream&) = delete;
    Win32Stream& operator=(const Win32Stream&) = delete;

    bool inputWaiting() override;
    void armBreak() override;
    void disarmBreak() override;
    bool waitForInputOrBreak() override;
    Read read(std::string& into) override;
    int readError() const override;
    int write(const std::string& bytes) override;

    struct Reader;  // the reading thread and what it hands over

private:
    void startReader();

    void* output_;
    std::shared_ptr<Reader> reader_;
    std::string lineEnded_;  // the bytes being written, their line ends CR LF
};

}  // namespace volmi
