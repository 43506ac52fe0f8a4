// Checks the transcript of a run fed with the given lines (after the title
// Enter, 'n' and the name ANN): every user line is the typed line as the
// stream console reads it (a CR before the line end and the control bytes
// 0x00-0x1F and 0x7F dropped, cut to 255 characters) upper-cased in a to z
// only; every reply line is a reply the
// program can give, taken from the engine's own reply tables, and fits the
// line before it (an empty line, a repeat, a memory phrase kept earlier).
// usage: proof_transcript_check LINES VOLMI.OUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reply_texts.h"
#include "tests/proof/line_as_taken.h"

namespace {

using volmi::ReplyForm;

const std::string EmptyLineReply = "DO YOU HAVE A PROBLEM?";
const std::string RepeatReply = "PLEASE DON'T REPEAT YOURSELF!";
const std::string GreetingReply = "HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?";

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> splitAtLineFeeds(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(bytes.substr(start, end - start));
    }
    if (start != bytes.size()) lines.push_back(bytes.substr(start));  // a last line without its end
    return lines;
}

std::string shown(const std::string& text) {  // for the report of a mismatch
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        }
    }
    return out;
}

bool startsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// The text between prefix and suffix, when the reply has that form.
bool middleOf(const std::string& reply, std::string_view prefix, std::string_view suffix,
              std::string& middle) {
    if (reply.size() < prefix.size() + suffix.size() || !startsWith(reply, prefix) ||
        reply.compare(reply.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    middle = reply.substr(prefix.size(), reply.size() - prefix.size() - suffix.size());
    return true;
}

struct Counts {
    long fixed = 0, echo = 0, memory = 0, generic = 0, empty = 0, repeat = 0;
};

std::string counted(long& counter) {
    ++counter;
    return {};
}

class ReplyChecker {
public:
    // Empty when the reply to an accepted line is one the program can give;
    // else what is wrong with it. Keeps the memory phrase as the program does.
    std::string checkAccepted(const std::string& reply, Counts& counts) {
        for (char c : reply) {
            if (c >= 'a' && c <= 'z') return "a lower-case letter in a reply";
        }
        for (const std::string_view text : volmi::genericReplies) {
            if (reply == text) return counted(counts.generic);
        }
        if (reply == volmi::unknownGroupReply) return counted(counts.fixed);
        for (const std::string_view text : volmi::apologyReplies) {
            if (reply == text) return counted(counts.fixed);
        }
        std::string middle;
        for (const volmi::MemoryReply& form : volmi::memoryReplies) {
            if (middleOf(reply, form.prefix, form.suffix, middle)) {
                if (memory_.empty()) return "a memory reply before any phrase was kept";
                if (middle != memory_)
                    return "a memory reply with another phrase than '" + shown(memory_) + "'";
                return counted(counts.memory);
            }
        }
        for (const volmi::ReplyRow& row : volmi::replyRows) {
            if (row.form == ReplyForm::Fixed && reply == row.prefix) return counted(counts.fixed);
        }
        for (const volmi::ReplyRow& row : volmi::replyRows) {
            if (row.form == ReplyForm::Fixed || row.form == ReplyForm::RandomApology) continue;
            if (!middleOf(reply, row.prefix, row.suffix, middle)) continue;
            if (row.keepsMemory && middle.size() > 11) memory_ = middle;
            return counted(counts.echo);
        }
        return "not a reply the program can give";
    }

private:
    std::string memory_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LINES VOLMI.OUT\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> typed = splitAtLineFeeds(readFile(argv[1]));
    const std::string transcriptBytes = readFile(argv[2]);
    std::vector<std::string> transcript = splitAtLineFeeds(transcriptBytes);

    auto failAt = [&](std::size_t index, const std::string& what) {
        std::fprintf(stderr, "VOLMI.OUT line %zu: %s\n  line: '%s'\n", index + 1, what.c_str(),
                     index < transcript.size() ? shown(transcript[index]).c_str() : "(none)");
        return 1;
    };
    if (transcriptBytes.size() < 2 ||
        transcriptBytes.compare(transcriptBytes.size() - 2, 2, "\r\n") != 0) {
        return failAt(transcript.size() - 1, "the file does not end in CR LF");
    }
    for (std::size_t i = 0; i < transcript.size(); ++i) {
        if (transcript[i].empty() || transcript[i].back() != '\r')
            return failAt(i, "a line without CR LF");
        transcript[i].pop_back();
    }
    // The separator, the start line, then a reply and a user line per typed
    // line; the reply to the last one is never shown, the input having ended.
    const std::size_t expectedLines = 2 + 2 * typed.size();
    if (transcript.size() != expectedLines) {
        return failAt(transcript.size() - 1, "the file has " + std::to_string(transcript.size()) +
                                                 " lines, not " + std::to_string(expectedLines));
    }
    if (transcript[0] != std::string(80, '*')) return failAt(0, "not the separator line");
    const std::string startTail = " PROGRAM VOLMI STARTED BY ANN";
    if (transcript[1].size() != 3 + 19 + startTail.size() || !startsWith(transcript[1], "C> ") ||
        transcript[1].compare(22, std::string::npos, startTail) != 0) {
        return failAt(1, "not the start line");
    }
    if (typed.empty()) {
        std::fprintf(stderr, "no lines to check\n");
        return 2;
    }
    if (transcript[2] != "S> " + GreetingReply) return failAt(2, "not the greeting");

    Counts counts;
    ReplyChecker replies;
    std::string lastAccepted;
    for (std::size_t turn = 0; turn < typed.size(); ++turn) {
        const std::size_t userIndex = 3 + 2 * turn;
        const std::string line = proof::lineAsTaken(typed[turn]);
        if (transcript[userIndex] != "U> " + line) {
            return failAt(userIndex, "expected the user line 'U> " + shown(line) + "'");
        }
        const std::size_t replyIndex = userIndex + 1;
        if (replyIndex == transcript.size()) break;
        if (!startsWith(transcript[replyIndex], "S> "))
            return failAt(replyIndex, "not a reply line");
        const std::string reply = transcript[replyIndex].substr(3);
        std::string fault;
        if (line.empty()) {
            if (reply != EmptyLineReply) fault = "not the reply to an empty line";
            ++counts.empty;
        } else if (line == lastAccepted) {
            if (reply != RepeatReply) fault = "not the reply to a repeat";
            ++counts.repeat;
        } else {
            lastAccepted = line;
            fault = replies.checkAccepted(reply, counts);
        }
        if (!fault.empty()) return failAt(replyIndex, fault + " (after '" + shown(line) + "')");
    }
    // The seeded lines must reach every kind of reply, or the check proves less than it says.
    if (counts.fixed == 0 || counts.echo == 0 || counts.memory == 0 || counts.generic == 0 ||
        counts.empty == 0 || counts.repeat == 0) {
        std::fprintf(stderr, "the lines did not reach every kind of reply\n");
        return 1;
    }
    std::printf("%zu turns; replies: %ld fixed, %ld echoes, %ld from memory, %ld generic, %ld to "
                "empty lines, "
                "%ld to repeats\n",
                typed.size(), counts.fixed, counts.echo, counts.memory, counts.generic,
                counts.empty, counts.repeat);
    return 0;
}
