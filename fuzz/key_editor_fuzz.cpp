// Arbitrary bytes from a terminal through the key decoder and the line
// editor, the way the terminal console reads a line. The first byte chooses:
//   bit 0     UTF-8 decoding or bytes as they are,
//   bits 1-2  one of the key string sets below,
//   bits 3-7  how many bytes arrive at a time (1..32), so that sequences
//             and UTF-8 characters are cut between reads.
// The rest is what the terminal sends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "presentation/line_editor.h"
#include "unix/key_decoder.h"

namespace volmi::fuzz {
namespace {

// Key strings as terminfo gives them in keypad mode for a few terminals,
// and none at all (a terminal whose entry names no keys).
std::vector<KeyString> keyStringSet(int which) {
    switch (which) {
        case 0:  // xterm
            return {
                {"\x1bOP", scan::F1},      {"\x1bOQ", scan::F1 + 1},   {"\x1b[15~", scan::F1 + 4},
                {"\x1b[24~", scan::F12},   {"\x1bOA", scan::Up},       {"\x1bOB", scan::Down},
                {"\x1bOC", scan::Right},   {"\x1bOD", scan::Left},     {"\x1bOH", scan::Home},
                {"\x1bOF", scan::End},     {"\x1b[3~", scan::Delete},  {"\x1b[2~", scan::Insert},
                {"\x1b[5~", scan::PageUp}, {"\x1b[6~", scan::PageDown}};
        case 1:  // the Linux console
            return {{"\x1b[[A", scan::F1},   {"\x1b[[E", scan::F1 + 4}, {"\x1b[A", scan::Up},
                    {"\x1b[B", scan::Down},  {"\x1b[C", scan::Right},   {"\x1b[D", scan::Left},
                    {"\x1b[1~", scan::Home}, {"\x1b[4~", scan::End},    {"\x1b[3~", scan::Delete}};
        case 2:  // overlapping strings: one a prefix of another
            return {{"\x1b[1", scan::Home},
                    {"\x1b[1;5A", scan::Up},
                    {"\x1bO", scan::F1},
                    {"\x1bOPx", scan::F12}};
        default: return {};
    }
}

// The history grows with the lines entered; a long line is there from the start.
LineHistory startingHistory() {
    LineHistory history;
    history.add("HELLO.");
    history.add(std::string(MaxLineLength, 'A'));
    return history;
}

class LineSession {
public:
    explicit LineSession(LineHistory& history) : history_(history) { editor_.emplace(history_); }

    void apply(const Key& key) {
        LineEditor& editor = *editor_;
        const Text lineBefore = editor.line();
        const std::size_t cursorBefore = editor.cursor();
        const LineEditor::Outcome outcome = editor.apply(key);
        require(editor.line().size() <= MaxLineLength, "a line holds at most 255 characters");
        require(editor.cursor() <= editor.line().size(), "the cursor stays within the line");
        if (outcome == LineEditor::Outcome::Beep) {
            require(editor.line() == lineBefore && editor.cursor() == cursorBefore,
                    "a refused key changes nothing");
        }
        // A finished line (Enter, Ctrl+C, Ctrl+D) is followed by a new one.
        if (outcome == LineEditor::Outcome::Done) history_.add(editor.line());
        if (outcome != LineEditor::Outcome::Editing && outcome != LineEditor::Outcome::Beep) {
            editor_.emplace(history_);
        }
    }

private:
    LineHistory& history_;
    std::optional<LineEditor> editor_;  // holds a reference, so it is rebuilt, not assigned
};

void checkDecodedKey(const KeyDecoder::Result& result, std::size_t available) {
    require(result.status == KeyDecoder::Result::Status::Key ||
                result.status == KeyDecoder::Result::Status::Dropped,
            "a final decode of bytes gives a key or drops them");
    require(result.consumed >= 1, "a key takes at least one byte");
    require(result.consumed <= available, "a key takes no more bytes than there are");
}

}  // namespace
}  // namespace volmi::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace volmi;
    using Status = KeyDecoder::Result::Status;
    if (size == 0) return 0;
    const bool utf8 = (data[0] & 1) != 0;
    const int keySet = (data[0] >> 1) & 3;
    const std::size_t chunk = 1 + (data[0] >> 3);

    const KeyDecoder decoder(fuzz::keyStringSet(keySet), utf8);
    LineHistory history = fuzz::startingHistory();
    fuzz::LineSession session(history);

    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t arrived = 0;
    std::string input;
    auto readMore = [&] {
        if (arrived >= stream.size()) return false;
        const std::string_view piece = stream.substr(arrived, chunk);
        input.append(piece);
        arrived += piece.size();
        return true;
    };

    // As the terminal console does: decode what is there; a prefix that may
    // grow waits for the next read, and is decided as it stands when none comes.
    for (;;) {
        KeyDecoder::Result result = decoder.decode(input, false);
        if (result.status == Status::Empty) {
            fuzz::require(input.empty(), "only no bytes decode to nothing");
            if (!readMore()) break;
            continue;
        }
        if (result.status == Status::NeedMore) {
            fuzz::require(result.consumed == 0, "a prefix that may grow takes no bytes");
            if (readMore()) continue;
            result = decoder.decode(input, true);
        }
        fuzz::checkDecodedKey(result, input.size());
        input.erase(0, result.consumed);
        if (result.status == Status::Key) session.apply(result.key);
    }
    return 0;
}
