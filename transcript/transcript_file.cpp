#include "transcript/transcript_file.h"

#include "platform/error_messages.h"
#include "platform/program_exit.h"

namespace volmi {

void failFileOperation(int errorNumber, const char* where) {
    throw ProgramExit{ExitKind::Fatal, fileErrorMessage(errorNumber), where};
}

TranscriptFile::TranscriptFile(std::unique_ptr<WritableFile> file) : file_(std::move(file)) {}

void TranscriptFile::writeLines(std::initializer_list<TranscriptLine> lines) {
    if (!file_) return;
    buffer_.clear();
    for (const TranscriptLine& line : lines) {
        buffer_.append(line.prefix);
        buffer_.append(line.text);
        buffer_ += "\r\n";
    }
    if (const int error = file_->write(buffer_.data(), buffer_.size())) {
        failFileOperation(error, "writing VOLMI.OUT");
    }
}

void TranscriptFile::close() {
    if (!file_) return;
    const int error = file_->close();
    file_.reset();
    if (error) failFileOperation(error, "closing VOLMI.OUT");
}

}  // namespace volmi
