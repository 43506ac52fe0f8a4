#include "transcript/transcript_file.h"

#include <string>

#include "platform/error_messages.h"
#include "platform/program_exit.h"
#include "transcript/transcript.h"

namespace volmi {

void failFileOperation(int errorNumber, const char* operation) {
    throw ProgramExit{ExitKind::Fatal, fileErrorMessage(errorNumber),
                      std::string(operation) + " " + TranscriptFileName};
}

TranscriptFile::TranscriptFile(std::unique_ptr<WritableFile> file) : file_(std::move(file)) {}

void TranscriptFile::writeLine(const Text& line) {
    if (!file_) return;
    buffer_.assign(line);
    buffer_ += "\r\n";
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
