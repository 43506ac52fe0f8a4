#pragma once
#include <deque>
#include <optional>

#include "engine/text.h"

namespace volmi {

// Input for the test consoles: lines for readLine and keys for waitKey, each
// taken in the order scripted. When a script runs out, the
// console reports the end of input, so a test can never hang in a wait.
class ScriptedInput {
public:
    void scriptLine(const Text& line) { lines_.push_back(line); }
    // readLine reports the break (Ctrl+C) at this point of the script.
    void scriptBreak() { lines_.push_back(std::nullopt); }
    void scriptKey(const Text& key) { keys_.push_back(key); }
    void scriptKeys(const Text& characters) {
        for (char c : characters) keys_.push_back(Text(1, c));
    }

    std::size_t linesLeft() const { return lines_.size(); }
    std::size_t keysLeft() const { return keys_.size(); }

protected:
    Text nextLine();  // throws ProgramExit Break or EndOfInput
    Text nextKey();   // throws ProgramExit EndOfInput when the keys ran out

private:
    std::deque<std::optional<Text>> lines_;
    std::deque<Text> keys_;
};

}  // namespace volmi
