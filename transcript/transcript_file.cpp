#include "transcript/transcript_file.h"

#include <algorithm>
#include <string>

#include "platform/error_messages.h"
#include "platform/program_exit.h"
#include "transcript/transcript.h"

namespace volmi {

void failFileOperation(int errorNumber, const char* operation, const char* detail) {
    throw ProgramExit{ExitKind::Fatal, fileErrorMessage(errorNumber),
                      std::string(operation) + " " + TranscriptFileName + detail};
}

TranscriptFile::TranscriptFile(std::unique_ptr<WritableFile> file) : file_(std::move(file)) {}

void TranscriptFile::writeLines(std::initializer_list<TranscriptLine> lines) {
    if (!file_) return;
    std::size_t size = 0;
    for (const TranscriptLine& line : lines) size += line.prefix.size() + line.text.size() + 2;
    buffer_.resize(size);
    char* out = &buffer_[0];
    for (const TranscriptLine& line : lines) {
        out = std::copy(line.prefix.begin(), line.prefix.end(), out);
        out = std::copy(line.text.begin(), line.text.end(), out);
        *out++ = '\r';
        *out++ = '\n';
    }
    if (const int error = file_->write(buffer_.data(), buffer_.size())) {
        failFileOperation(error, "writing");
    }
}

void TranscriptFile::close() {
    if (!file_) return;
    const int error = file_->close();
    file_.reset();
    if (error) failFileOperation(error, "closing");
}

}  // namespace volmi
