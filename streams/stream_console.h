#pragma once
#include <memory>
#include <string>

#include "platform/stream_device.h"
#include "presentation/console.h"
#include "streams/display_encoding.h"

namespace volmi {

// The console on plain streams (a pipe, a file, a terminal without a usable
// terminfo entry): no control sequences; texts and line ends as they come.
// Output is buffered and written at once before every read and at the end.
// A line read is written out again, so that the output reads like the screen,
// unless `inputEchoed`: a terminal in its own line mode has shown it already.
class StreamConsole : public Console {
public:
    StreamConsole(std::unique_ptr<StreamDevice> streams, DisplayEncoder encoder,
                  bool inputEchoed = false);
    ~StreamConsole() override;
    StreamConsole(const StreamConsole&) = delete;
    StreamConsole& operator=(const StreamConsole&) = delete;

    void clearScreen() override {}
    void setColour(int) override {}
    void moveCursor(int, int, bool) override {}
    void writeText(const Text& text) override;
    void writeLine(const Text& text) override;
    void readLineInto(Text& line) override;
    Text waitKey() override;
    void makeRoomForReport() override;

    // Writes what is buffered; throws ProgramExit EndOfInput when the output
    // is closed or its reader left, Fatal ("Disk full", "Device I/O error")
    // when it fails otherwise.
    void flush();

private:
    // Ends the row being written.
    void endLine() {
        output_ += '\n';
        atLineStart_ = true;
    }
    // Reads what is waiting (blocking when `wait`); false at end of input.
    bool fillInput(bool wait);
    // Reads until a line end is held or the input ends; the position of the
    // line end, or npos.
    std::size_t readRestOfLine();
    // A line longer than the bytes held for it: what is held, but for its
    // last few bytes, decoded into lineStart_ and dropped from the input.
    void foldLineStart();
    // The typed bytes decoded onto the line, without its control bytes.
    void appendTyped(Text& line, const char* raw, std::size_t size) const;
    // Blocks until input is readable; at the break (SIGINT while a line is
    // read), ends the line, says "*Break*" and throws ProgramExit Break.
    void waitForInputOrBreak();
    Text takeKey();
    Text takeOneKey();
    std::size_t pendingInput() const { return input_.size() - inputStart_; }
    void consumeInput(std::size_t count);
    // Drops the bytes already taken from the front of the input.
    void compactInput();

    std::unique_ptr<StreamDevice> streams_;
    DisplayEncoder encoder_;
    std::string output_;
    std::string input_;
    std::size_t inputStart_ = 0;  // input_ before this has been taken
    bool inputEchoed_;
    bool endOfInput_ = false;
    bool atLineStart_ = true;  // for "*Break*" on a line of its own
    // The start of a line too long to hold as bytes, decoded as it was cut
    // (at most a line's length of it kept).
    Text lineStart_;
    bool lineStartHeld_ = false;
};

}  // namespace volmi
