#pragma once
#include <vector>

#include "engine/transcript_log.h"

namespace volmi {

// Keeps the transcript lines in memory, in order.
class RecordingTranscript : public TranscriptLog {
public:
    explicit RecordingTranscript(std::vector<Text>& lines) : lines_(lines) {}
    void writeLine(const Text& line) override { lines_.push_back(line); }
    void close() override {}

private:
    std::vector<Text>& lines_;
};

}  // namespace volmi
