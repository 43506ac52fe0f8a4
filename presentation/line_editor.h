#pragma once
#include <cstddef>
#include <vector>

#include "engine/text.h"
#include "presentation/key.h"

namespace volmi {

constexpr std::size_t MaxLineLength = 255;

// Lines typed earlier in this run, for Up and Down: the last HistoryLimit,
// as a shell keeps them, so that memory stays flat over a long run. An empty
// line is not kept, and a line the same as the one before is kept once.
class LineHistory {
public:
    static constexpr std::size_t HistoryLimit = 500;

    void add(const Text& line);
    std::size_t size() const { return lines_.size(); }
    // 0 is the oldest line kept.
    const Text& at(std::size_t index) const { return lines_[(oldest_ + index) % lines_.size()]; }

private:
    // Once full, a ring: the newest line takes the place of the oldest.
    std::vector<Text> lines_;
    std::size_t oldest_ = 0;
};

// The editing of one line, apart from any terminal: keys in, the line and its
// cursor out. ConsoleScreen hands it the keys of a line being read, and each
// screen console draws what it holds after every key.
class LineEditor {
public:
    enum class Outcome {
        Editing,     // the key was taken (or ignored); go on reading
        Beep,        // the key was refused; nothing changed
        Done,        // Enter: the line is complete
        Break,       // Ctrl+C
        EndOfInput,  // Ctrl+D on an empty line
    };

    explicit LineEditor(const LineHistory& history);

    Outcome apply(const Key& key);

    const Text& line() const { return line_; }
    std::size_t cursor() const { return cursor_; }

private:
    void recall(std::size_t index);

    const LineHistory& history_;
    Text line_;
    std::size_t cursor_ = 0;
    std::size_t historyIndex_;  // == history_.size() while on the line being typed
    Text draft_;                // the line being typed, kept while browsing the history
};

}  // namespace volmi
