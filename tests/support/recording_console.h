#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/report_sink.h"
#include "presentation/console.h"
#include "tests/support/scripted_input.h"

namespace volmi {

// One console operation as a test sees it.
struct ConsoleOperation {
    enum class Kind { ClearScreen, SetColour, MoveCursor, WriteText, WriteLine, ReadLine, WaitKey };
    Kind kind;
    int slot = 0;          // SetColour
    int row = 0;           // MoveCursor
    int column = 0;        // MoveCursor
    bool visible = false;  // MoveCursor
    Text text;             // WriteText, WriteLine; the line or key returned by ReadLine, WaitKey

    bool operator==(const ConsoleOperation& other) const;
    static ConsoleOperation clearScreen() { return {Kind::ClearScreen, 0, 0, 0, false, {}}; }
    static ConsoleOperation setColour(int slot) { return {Kind::SetColour, slot, 0, 0, false, {}}; }
    static ConsoleOperation moveCursor(int row, int column, bool visible) {
        return {Kind::MoveCursor, 0, row, column, visible, {}};
    }
    static ConsoleOperation writeText(const Text& text) {
        return {Kind::WriteText, 0, 0, 0, false, text};
    }
    static ConsoleOperation writeLine(const Text& text) {
        return {Kind::WriteLine, 0, 0, 0, false, text};
    }
    static ConsoleOperation readLine(const Text& text) {
        return {Kind::ReadLine, 0, 0, 0, false, text};
    }
    static ConsoleOperation waitKey(const Text& text) {
        return {Kind::WaitKey, 0, 0, 0, false, text};
    }
};

// Readable form for test failure messages, e.g. `setColour(12)`, `writeLine("...")`.
std::string describe(const ConsoleOperation& operation);
std::string describe(const std::vector<ConsoleOperation>& operations);

// Records every operation in order; input comes from the script. An
// operation that ends the run (the break, the end of the script) is recorded
// too, with an empty text, before it throws.
class RecordingConsole : public Console, public ScriptedInput {
public:
    void clearScreen() override;
    void setColour(int slot) override;
    void moveCursor(int row, int column, bool visible) override;
    void writeText(const Text& text) override;
    void writeLine(const Text& text) override;
    void readLineInto(Text& line) override;
    Text waitKey() override;

    const std::vector<ConsoleOperation>& operations() const { return operations_; }
    // All text written and read, each line ended by '\n', however the writes
    // were split.
    Text writtenText() const;
    void clearOperations() { operations_.clear(); }

    // Called at the first operation, before it is recorded.
    std::function<void()> onFirstUse;

private:
    void record(const ConsoleOperation& operation);
    std::vector<ConsoleOperation> operations_;
};

// Keeps the report lines, in order.
struct RecordingReports : ReportSink {
    std::vector<std::string> lines;
    void reportLine(const std::string& line) override { lines.push_back(line); }
};

}  // namespace volmi
