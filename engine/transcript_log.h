#pragma once
#include "engine/text.h"

namespace volmi {

// Where the conversation's transcript lines go. The transcript file is one
// form; tests use a recording one. writeLine gets a whole line without its
// line end.
class TranscriptLog {
public:
    virtual ~TranscriptLog() = default;
    virtual void writeLine(const Text& line) = 0;
    virtual void close() = 0;
};

}  // namespace volmi
