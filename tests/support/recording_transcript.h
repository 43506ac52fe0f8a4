#pragma once
#include <vector>

#include "engine/transcript_log.h"

namespace volmi {

// Keeps the transcript lines in memory, in order.
class RecordingTranscript : public TranscriptLog {
public:
    explicit RecordingTranscript(std::vector<Text>& lines) : lines_(lines) {}
    void writeLines(std::initializer_list<TranscriptLine> lines) override {
        for (const TranscriptLine& line : lines)
            lines_.push_back(Text(line.prefix) + Text(line.text));
    }
    void close() override {}

private:
    std::vector<Text>& lines_;
};

}  // namespace volmi
