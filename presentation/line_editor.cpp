/*
 * Applies keys one at a time to a line held in memory and answers each with an Outcome that tells
 * the caller whether to go on, beep or stop. Up and Down go through recall, which swaps the line
 * for one from the history by its index. The history must not change while an editor uses it,
 * since the index one past its end stands for the line being typed.
 */
#include "presentation/line_editor.h"

namespace volmi {

void LineHistory::add(const Text& line) {
    // The size test comes first because at divides by the number of lines, which would be zero
    // here.
    if (line.empty() || (size() > 0 && at(size() - 1) == line)) return;
    if (lines_.size() < HistoryLimit) {
        lines_.push_back(line);
        return;
    }
    lines_[oldest_] = line;  // in the storage of the line it replaces
    // With 500 lines kept and oldest_ at 0, the next line goes into element 0 and oldest_ becomes
    // 1: at(0) then reads element 1, and at(499) wraps round to element 0.
    oldest_ = (oldest_ + 1) % HistoryLimit;
}

LineEditor::LineEditor(const LineHistory& history)
    : history_(history), historyIndex_(history.size()) {}

void LineEditor::recall(std::size_t index) {
    // Saved only on leaving the typed line; changes made to a recalled line are lost at the next
    // recall.
    if (historyIndex_ == history_.size()) draft_ = line_;
    historyIndex_ = index;
    line_ = index == history_.size() ? draft_ : history_.at(index);
    cursor_ = line_.size();
}

LineEditor::Outcome LineEditor::apply(const Key& key) {
    switch (key.kind) {
        case Key::Kind::Character:
            if (line_.size() >= MaxLineLength) return Outcome::Beep;
            line_.insert(cursor_, 1, static_cast<char>(key.code));
            ++cursor_;
            return Outcome::Editing;

        case Key::Kind::Control:
            switch (key.code) {
                case '\r':
                case '\n': return Outcome::Done;
                case control::CtrlC: return Outcome::Break;
                case control::CtrlD: return line_.empty() ? Outcome::EndOfInput : Outcome::Beep;
                case control::CtrlH:
                case control::Del:
                    // The cursor steps back first, so the character before it goes.
                    if (cursor_ > 0) line_.erase(--cursor_, 1);
                    return Outcome::Editing;
                case control::CtrlU:
                    line_.clear();
                    cursor_ = 0;
                    return Outcome::Editing;
                default: return Outcome::Beep;
            }

        case Key::Kind::Special:
            switch (key.code) {
                case scan::Left:
                    if (cursor_ > 0) --cursor_;
                    return Outcome::Editing;
                case scan::Right:
                    if (cursor_ < line_.size()) ++cursor_;
                    return Outcome::Editing;
                case scan::Home: cursor_ = 0; return Outcome::Editing;
                case scan::End: cursor_ = line_.size(); return Outcome::Editing;
                case scan::Delete:
                    if (cursor_ < line_.size()) line_.erase(cursor_, 1);
                    return Outcome::Editing;
                case scan::Up:
                    if (historyIndex_ == 0) return Outcome::Beep;
                    recall(historyIndex_ - 1);
                    return Outcome::Editing;
                case scan::Down:
                    if (historyIndex_ >= history_.size()) return Outcome::Beep;
                    recall(historyIndex_ + 1);
                    return Outcome::Editing;
                default: return Outcome::Beep;
            }

        case Key::Kind::Refused: return Outcome::Beep;
    }
    return Outcome::Beep;
}

}  // namespace volmi
