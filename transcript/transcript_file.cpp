#include "transcript/transcript_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>

#include "engine/program_name.h"
#include "platform/error_messages.h"
#include "platform/program_exit.h"

namespace volmi {
namespace {

// Two texts as one, with a single terminating zero, made at compile time.
template <std::size_t N, std::size_t M>
constexpr std::array<char, N + M - 1> joined(const char (&first)[N], const char (&second)[M]) {
    std::array<char, N + M - 1> text{};
    for (std::size_t i = 0; i + 1 < N; ++i) text[i] = first[i];
    for (std::size_t i = 0; i < M; ++i) text[N - 1 + i] = second[i];
    return text;
}

constexpr auto transcriptFileName = joined(ProgramName, ".OUT");

}  // namespace

const char* const TranscriptFileName = transcriptFileName.data();

void failFileOperation(int errorNumber, const char* operation, const char* detail) {
    throw ProgramExit{ExitKind::Fatal, fileErrorMessage(errorNumber),
                      std::string(operation) + " " + TranscriptFileName + detail};
}

TranscriptFile::TranscriptFile(std::unique_ptr<WritableFile> file) : file_(std::move(file)) {}

void TranscriptFile::writeLines(std::initializer_list<TranscriptLine> lines) {
    if (!file_) return;
    std::size_t size = 0;
    for (const TranscriptLine& line : lines) size += line.prefix.size() + line.text.size() + 2;
    // Grown when too small and never shrunk, so a turn's lines are copied
    // in without the buffer being cleared or filled first.
    if (buffer_.size() < size) buffer_.resize(std::max(size, 2 * buffer_.size()));
    char* out = buffer_.data();
    for (const TranscriptLine& line : lines) {
        // Every prefix but the separator's none is three bytes, copied without a call.
        if (line.prefix.size() == 3) {
            std::memcpy(out, line.prefix.data(), 3);
        } else if (!line.prefix.empty()) {
            std::memcpy(out, line.prefix.data(), line.prefix.size());
        }
        out += line.prefix.size();
        if (!line.text.empty()) std::memcpy(out, line.text.data(), line.text.size());
        out += line.text.size();
        *out++ = '\r';
        *out++ = '\n';
    }
    if (const int error = file_->write(buffer_.data(), size)) {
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
