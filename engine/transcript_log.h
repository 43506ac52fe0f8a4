#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/text.h"

namespace volmi {

// One line of the transcript without its line end: a prefix such as "S> "
// and the text that follows it.
struct TranscriptLine {
    std::string_view prefix;
    std::string_view text;
};

// Where the conversation's transcript lines go. The transcript file is one
// form; tests use a recording one. Lines handed over in one call are
// complete at the same moment and go out together, in order.
class TranscriptLog {
public:
    virtual ~TranscriptLog() = default;
    virtual void writeLines(std::initializer_list<TranscriptLine> lines) = 0;
    virtual void close() = 0;
};

}  // namespace volmi
