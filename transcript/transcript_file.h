#pragma once
#include <memory>
#include <vector>

#include "engine/transcript_log.h"
#include "platform/file_system.h"

namespace volmi {

// The transcript's file name: the program's name and ".OUT".
extern const char* const TranscriptFileName;

// A transcript log over a writable file: one write per call, CR LF ends.
class TranscriptFile : public TranscriptLog {
public:
    explicit TranscriptFile(std::unique_ptr<WritableFile> file);
    void writeLines(std::initializer_list<TranscriptLine> lines) override;
    void close() override;

private:
    std::unique_ptr<WritableFile> file_;
    std::vector<char> buffer_;  // the lines being handed over, kept to reuse its storage
};

// Throws the fatal ProgramExit for a failed operation ("creating",
// "writing", "closing") on the transcript file; the detail follows the
// file's name in where it happened.
[[noreturn]] void failFileOperation(int errorNumber, const char* operation,
                                    const char* detail = "");

}  // namespace volmi
