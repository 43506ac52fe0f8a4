// The stream console against scripted streams: lines across reads, keys,
// the break and a closed output.
#include "streams/stream_console.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/program_exit.h"
#include "tests/support/fake_stream.h"

namespace volmi {
namespace {

class StreamConsoleTest : public ::testing::Test {
protected:
    StreamConsole& open(std::deque<std::string> chunks, bool inputEchoed = false) {
        state_->chunks = std::move(chunks);
        console_ = std::make_unique<StreamConsole>(std::make_unique<FakeStream>(state_),
                                                   DisplayEncoder::utf8(), inputEchoed);
        return *console_;
    }
    ExitKind exitOf(void (*step)(StreamConsole&)) {
        try {
            step(*console_);
        } catch (const ProgramExit& exit) {
            return exit.kind;
        }
        ADD_FAILURE() << "no exit; written: " << state_->written;
        return ExitKind::EndOfInput;
    }

    std::shared_ptr<FakeStreamState> state_ = std::make_shared<FakeStreamState>();
    std::unique_ptr<StreamConsole> console_;
};

TEST_F(StreamConsoleTest, ALineSplitAcrossReadsIsReadWholeAndWrittenBackAfterWhatCameBefore) {
    StreamConsole& console = open({"hel", "lo th", "ere\r\nlast"});
    console.writeText("> ");
    EXPECT_EQ(console.readLine(), "hello there");
    EXPECT_EQ(console.readLine(), "last");  // the last line, without its end
    console.flush();
    EXPECT_EQ(state_->written, "> hello there\nlast\n");
    EXPECT_EQ(exitOf([](StreamConsole& c) { c.readLine(); }), ExitKind::EndOfInput);
}

TEST_F(StreamConsoleTest, TypedUtf8BecomesCodePage437AndShowsAgainAsUtf8) {
    StreamConsole& console = open({"caf\xC3", "\xA9\n"});
    EXPECT_EQ(console.readLine(), "caf\x82");
    console.flush();
    EXPECT_EQ(state_->written, "caf\xC3\xA9\n");
}

// The glyphs of control bytes (the ring of 0x0A, the note of 0x0D, the
// smiley of 0x01) are dropped like characters without a PC form: taken, they
// would be a line end or a control code inside the line.
TEST_F(StreamConsoleTest, TheGlyphsOfControlBytesAreDroppedFromLinesAndKeys) {
    StreamConsole& console = open({"a\xE2\x97\x99"
                                   "b\xE2\x99\xAA"
                                   "c\n",
                                   "\xE2\x98\xBA"
                                   "x"});
    EXPECT_EQ(console.readLine(), "abc");
    EXPECT_EQ(console.waitKey(), "x");
}

// A long line is checked eight bytes at a time: a byte outside printable
// ASCII in a middle word (not the first eight bytes, nor the last eight)
// must still be found: a control byte dropped (it once stood in the line as
// the glyph of 0x01; now it is kept out of the line, as the keyboard
// refuses it), a character decoded to code page 437 and shown again.
TEST_F(StreamConsoleTest, ABytePastPrintableAsciiInTheMiddleOfALongLineIsDecodedAndShown) {
    StreamConsole& console = open({"I would like a cup\x01 of tea with you\n",
                                   "I would like a caf\xC3\xA9 with some cake now\n"});
    EXPECT_EQ(console.readLine(), "I would like a cup of tea with you");
    EXPECT_EQ(console.readLine(), "I would like a caf\x82 with some cake now");
    console.flush();
    EXPECT_EQ(state_->written, "I would like a cup of tea with you\n"
                               "I would like a caf\xC3\xA9 with some cake now\n");
}

TEST_F(StreamConsoleTest, CrLfIsOneEnterAtAKeyWait) {
    StreamConsole& console = open({"\r\nx"});
    EXPECT_EQ(console.waitKey(), "\r");
    EXPECT_EQ(console.waitKey(), "x");
}

// Control bytes inside a piped line (a title sequence, a screen clear, a
// bare CR, a tab, DEL) never reach the line, in UTF-8 and in byte mode
// alike; the line ends CR LF and LF stay line ends.
TEST_F(StreamConsoleTest, ControlBytesInsideALineAreDropped) {
    for (const bool utf8 : {true, false}) {
        state_->chunks = {"I \x1b]0;owned\x07need\x1b[2J a\rre\tst\x7f\r\n",
                          std::string("caf\xe9\x00.\n", 7)};
        console_ = std::make_unique<StreamConsole>(
            std::make_unique<FakeStream>(state_),
            utf8 ? DisplayEncoder::utf8() : DisplayEncoder::bytes());
        EXPECT_EQ(console_->readLine(), "I ]0;ownedneed[2J arest") << utf8;
        EXPECT_EQ(console_->readLine(), utf8 ? "caf." : "caf\xe9.") << utf8;
    }
}

// Past the bytes held for a line, what is held is decoded as it is cut:
// undecodable bytes (or characters without a PC form) however many, then
// text, keep the text; a character cut in two by the cut, and a CR LF
// split across reads, come through whole.
TEST_F(StreamConsoleTest, TextAfterAVeryLongRunOfUndecodableBytesIsKept) {
    StreamConsole& console =
        open({std::string(300000, '\xff'), "hello there.\n",
              std::string(70001, '\xe2') + "\x82\xac", std::string(100000, 'x'), "\r", "\nnext\n"});
    EXPECT_EQ(console.readLine(), "hello there.");
    EXPECT_EQ(console.readLine(), std::string(255, 'x'));
    EXPECT_EQ(console.readLine(), "next");
    // The cut falls inside the box corner's three bytes.
    StreamConsole& cut = open({std::string(70000, '\xff') + "\xe2\x95\x94" + "abc", "\n"});
    EXPECT_EQ(cut.readLine(), "\xc9"
                              "abc");
}

TEST_F(StreamConsoleTest, TheBreakWhileALineIsReadEndsThePromptLineAndSaysSo) {
    open({});
    state_->heldOpen = true;
    state_->breakRequested = true;
    console_->writeText("> ");
    EXPECT_EQ(exitOf([](StreamConsole& c) { c.readLine(); }), ExitKind::Break);
    EXPECT_EQ(state_->written, "> \n*Break*\n");
}

// The reader gone: a pipe's (EPIPE), a socket's that reset with output
// unread (ECONNRESET), the output closed (EBADF).
TEST_F(StreamConsoleTest, AClosedOutputEndsTheRunAtTheNextFlush) {
    for (const int error : {EPIPE, ECONNRESET, EBADF}) {
        open({"line\n"});
        state_->writeError = error;
        console_->writeLine("HELLO");
        EXPECT_EQ(exitOf([](StreamConsole& c) { c.flush(); }), ExitKind::EndOfInput) << error;
    }
}

// Any other failure of the output is a fatal error, never a quiet end.
TEST_F(StreamConsoleTest, AFailingOutputIsAFatalErrorWithItsMessage) {
    for (const auto& [error, message] : {std::pair<int, const char*>{ENOSPC, "Disk full"},
                                         {EFBIG, "Disk full"},
                                         {ENOMEM, "Out of memory"},
                                         {EIO, "Device I/O error"}}) {
        open({"line\n"});
        state_->writeError = error;
        console_->writeLine("HELLO");
        try {
            console_->flush();
            ADD_FAILURE() << "no exit for errno " << error;
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.kind, ExitKind::Fatal);
            EXPECT_EQ(fatalErrorLine(exit),
                      std::string(message) + " while writing standard output");
        }
    }
}

// A read of the input that fails is never taken for its end: the rest of
// the conversation would go unread with status 0 and no word.
TEST_F(StreamConsoleTest, AFailingReadOfTheInputIsAFatalErrorWithItsMessage) {
    for (const auto& [error, message] : {std::pair<int, const char*>{EIO, "Device I/O error"},
                                         {EFAULT, "Device I/O error"},
                                         {ENOMEM, "Out of memory"},
                                         {EISDIR, "Path/File access error"}}) {
        open({"first li"});
        state_->readError = error;
        try {
            console_->readLine();
            ADD_FAILURE() << "no exit for errno " << error;
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.kind, ExitKind::Fatal);
            EXPECT_EQ(fatalErrorLine(exit), std::string(message) + " while reading standard input");
        }
    }
}

}  // namespace
}  // namespace volmi
