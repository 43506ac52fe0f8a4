/*
 * Keeps a list of the console operations a program performs, so that a test can compare them or
 * print them. The overrides pass through record, which appends to one shared list; the two reading
 * operations then take their input from the script and write it into the entry just added. The
 * describe functions turn entries into printable lines, and writtenText joins their texts into
 * what a user would have seen.
 */
#include "tests/support/recording_console.h"

#include <cstdio>

namespace volmi {

// Compares the fields a kind does not use as well; the factory functions leave those at zero or
// empty, so they do not disturb the result.
bool ConsoleOperation::operator==(const ConsoleOperation& other) const {
    return kind == other.kind && slot == other.slot && row == other.row && column == other.column &&
           visible == other.visible && text == other.text;
}

namespace {

std::string quoted(const Text& text) {
    std::string out = "\"";
    for (char c : text) {
        // Unsigned first: a negative char would print as FFFFFFC9 instead of C9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out + "\"";
}

}  // namespace

std::string describe(const ConsoleOperation& op) {
    using Kind = ConsoleOperation::Kind;
    switch (op.kind) {
        case Kind::ClearScreen: return "clearScreen()";
        case Kind::SetColour: return "setColour(" + std::to_string(op.slot) + ")";
        case Kind::MoveCursor:
            return "moveCursor(" + std::to_string(op.row) + ", " + std::to_string(op.column) +
                   ", " + (op.visible ? "visible" : "hidden") + ")";
        case Kind::WriteText: return "writeText(" + quoted(op.text) + ")";
        case Kind::WriteLine: return "writeLine(" + quoted(op.text) + ")";
        case Kind::ReadLine: return "readLine() -> " + quoted(op.text);
        case Kind::WaitKey: return "waitKey() -> " + quoted(op.text);
    }
    return "?";
}

std::string describe(const std::vector<ConsoleOperation>& operations) {
    std::string out;
    for (const ConsoleOperation& op : operations) out += describe(op) + "\n";
    return out;
}

Text RecordingConsole::writtenText() const {
    Text text;
    for (const ConsoleOperation& op : operations_) {
        if (op.kind == ConsoleOperation::Kind::WriteText) text += op.text;
        // WriteText "A", WriteText "B" and WriteLine "C" give "ABC\n", the same as one WriteLine
        // "ABC".
        if (op.kind == ConsoleOperation::Kind::WriteLine ||
            op.kind == ConsoleOperation::Kind::ReadLine) {
            text += op.text + "\n";
        }
    }
    return text;
}

void RecordingConsole::record(const ConsoleOperation& operation) {
    // The test is for an empty list, so the first operation after clearOperations calls onFirstUse
    // again.
    if (operations_.empty() && onFirstUse) onFirstUse();
    operations_.push_back(operation);
}

void RecordingConsole::clearScreen() { record(ConsoleOperation::clearScreen()); }
void RecordingConsole::setColour(int slot) { record(ConsoleOperation::setColour(slot)); }
void RecordingConsole::moveCursor(int row, int column, bool visible) {
    record(ConsoleOperation::moveCursor(row, column, visible));
}
void RecordingConsole::writeText(const Text& text) { record(ConsoleOperation::writeText(text)); }
void RecordingConsole::writeLine(const Text& text) { record(ConsoleOperation::writeLine(text)); }

void RecordingConsole::readLineInto(Text& line) {
    record(ConsoleOperation::readLine(""));
    // If nextLine throws, line keeps its old value and the entry its empty text.
    line = nextLine();
    operations_.back().text = line;
}

Text RecordingConsole::waitKey() {
    record(ConsoleOperation::waitKey(""));
    Text key = nextKey();
    operations_.back().text = key;
    return key;
}

}  // namespace volmi
