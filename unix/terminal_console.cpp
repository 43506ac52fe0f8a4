#include "unix/terminal_console.h"

#include <algorithm>
#include <cerrno>

#include "platform/error_messages.h"
#include "platform/program_exit.h"
#include "presentation/size_notice.h"

namespace volmi {
namespace {

constexpr int ScreenRows = ConsoleScreen::Rows;
// How long a lone Esc waits for the rest of a sequence.
constexpr int EscapeWaitMs = 50;

// A write to the terminal that failed: the quiet end when the terminal is
// gone (EIO after a hang-up, ENXIO, EPIPE, EBADF), a fatal error otherwise.
[[noreturn]] void terminalOutputFailed(int error) {
    if (error == EIO || error == ENXIO || outputWasClosed(error)) endOfInput();
    throw ProgramExit{ExitKind::Fatal, outputErrorMessage(error), "writing to the terminal"};
}

// A read of the terminal that failed other than by its end: never the quiet
// end, since the rest of the conversation would go unread.
[[noreturn]] void terminalInputFailed(int error) {
    throw ProgramExit{ExitKind::Fatal, inputErrorMessage(error), "reading standard input"};
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::open(std::unique_ptr<Terminfo> terminfo,
                                                       std::unique_ptr<TerminalDevice> device,
                                                       DisplayEncoder encoder, int* takeError) {
    std::unique_ptr<TerminalConsole> console(
        new TerminalConsole(std::move(terminfo), std::move(device), std::move(encoder)));
    if (!console->start()) {
        if (takeError != nullptr) *takeError = console->takeError_;
        return nullptr;
    }
    return console;
}

TerminalConsole::TerminalConsole(std::unique_ptr<Terminfo> terminfo,
                                 std::unique_ptr<TerminalDevice> device, DisplayEncoder encoder)
    : terminfo_(std::move(terminfo)),
      device_(std::move(device)),
      encoder_(std::move(encoder)),
      decoder_(terminfo_->keyStrings(), encoder_.isUtf8()),
      strings_(terminfo_->strings()),
      painter_(*terminfo_, encoder_) {}

bool TerminalConsole::start() {
    takeSize(device_->size());
    takeError_ = device_->take(restoreSequence());
    if (takeError_ != 0) return false;
    // Standard error writes to the same terminal, so a report there takes a row.
    reportsShareScreen_ = device_->sharesScreenWithErrors();
    painter_.send(strings_.keypadOn);
    return true;
}

RestoreSequence TerminalConsole::restoreSequence() const {
    RestoreSequence restore;
    if (limitRegion_) restore.commonBytes += terminfo_->wholeScrollRegion(size_.rows);
    restore.commonBytes += strings_.attributesOff + strings_.cursorShown + strings_.keypadOff;
    restore.rowPlacement[0] = "\r\n";
    for (int row = 1; row < RestoreRowCount; ++row) {
        restore.rowPlacement[row] = terminfo_->cursorAddress(row - 1, 0) + "\r\n";
    }
    return restore;
}

void TerminalConsole::send() {
    std::string& bytes = painter_.bytes();
    if (bytes.empty()) return;
    const int error = device_->write(bytes);
    bytes.clear();
    if (error != 0) terminalOutputFailed(error);
}

void TerminalConsole::draw(ConsoleScreen& screen, bool placeCursor) {
    paint(screen, placeCursor);
    send();
}

// ---- The screen ----

void TerminalConsole::setRestoreRow(int row) {
    textRow_ = row;
    if (!tooSmall_) device_->setRestoreRow(row);
}

void TerminalConsole::scrolling(ConsoleScreen& screen) {
    if (tooSmall_ || !painter_.knowsScreen()) return;
    paint(screen, false);  // a clear asked for, and what the rows hold, before they move
    painter_.scrollUp(screen.colour());
}

void TerminalConsole::placeReportRow(int row) {
    if (!tooSmall_) painter_.moveTo(std::min(row, visibleRows_), 1);
    send();
    // The report's line end moves the cursor down where it shares the screen.
    if (reportsShareScreen_ && !tooSmall_) painter_.lineEndedOutside();
}

// ---- The terminal ----

void TerminalConsole::paint(ConsoleScreen& screen, bool placeCursor) {
    if (tooSmall_) {
        if (noticeShown_) return;
        painter_.showNotice(sizeNoticeLine(1, "terminal", size_.rows, size_.columns) + "\r\n" +
                            sizeNoticeLine(2, "terminal", size_.rows, size_.columns));
        noticeShown_ = true;
        device_->setRestoreRow(SizeNoticeRows);
        return;
    }
    if (!painter_.knowsScreen()) device_->setRestoreRow(textRow_);
    const ConsoleScreen::Cursor shown = screen.cursor();
    painter_.paint(screen.cells(), screen.clears() != paintedClears_, screen.clearColour(),
                   ScreenPainter::Cursor{shown.row, shown.column, shown.visible, placeCursor});
    paintedClears_ = screen.clears();
}

void TerminalConsole::takeSize(TerminalSize size) {
    size_ = size;
    visibleRows_ = std::min(size_.rows, ScreenRows);
    tooSmall_ = tooSmallForScreens(size_.rows, size_.columns);
    limitRegion_ = size_.rows > ScreenRows && terminfo_->canLimitScrolling();
    painter_.setRows(visibleRows_, limitRegion_);
}

void TerminalConsole::handleEvents() {
    const TerminalDevice::Events events = device_->takeEvents();
    if (events.continued) {
        // The terminal was handed back at the stop: raw keys, keypad and
        // cursor state again, and everything drawn anew.
        if (!device_->retake()) endOfInput();  // the terminal is gone
        painter_.send(strings_.keypadOn);
    }
    if (events.continued || events.resized) {
        const TerminalSize size = device_->size();
        if (size.rows != size_.rows || size.columns != size_.columns) {
            takeSize(size);
            // Should the new bytes not fit, the ones armed still hand the
            // terminal back, short of the scrolling region's new bottom.
            [[maybe_unused]] const bool rearmed = device_->rearm(restoreSequence());
            device_->setRestoreRow(tooSmall_ ? SizeNoticeRows : textRow_);
        }
        redrawAll(events.continued);
    }
}

bool TerminalConsole::fillInput(ConsoleScreen& screen, int timeoutMs) {
    for (;;) {
        draw(screen, true);
        switch (device_->wait(timeoutMs)) {
            case TerminalDevice::Wait::Timeout: return false;
            case TerminalDevice::Wait::Event: handleEvents(); break;
            case TerminalDevice::Wait::Input:
                switch (device_->read(input_)) {
                    case TerminalDevice::Read::End: endOfInput();
                    case TerminalDevice::Read::Failed: terminalInputFailed(device_->readError());
                    case TerminalDevice::Read::Got:
                    case TerminalDevice::Read::Nothing: break;
                }
                return true;
        }
    }
}

std::optional<Key> TerminalConsole::nextKey(ConsoleScreen& screen, int timeoutMs) {
    for (;;) {
        KeyDecoder::Result result = decoder_.decode(input_, false);
        if (result.status == KeyDecoder::Result::Status::Empty) {
            if (!fillInput(screen, timeoutMs)) return std::nullopt;
            continue;
        }
        // After a UTF-8 lead byte nothing but the rest of its character can
        // come, however slow the line: it is waited for as a key is. A lone
        // Esc may be the key itself: it waits a moment only.
        const bool escape = static_cast<unsigned char>(input_.front()) == control::Esc;
        if (result.status == KeyDecoder::Result::Status::NeedMore && !escape) {
            if (!fillInput(screen, timeoutMs)) return std::nullopt;
            continue;
        }
        if (result.status == KeyDecoder::Result::Status::NeedMore) {
            const std::size_t before = input_.size();
            if (fillInput(screen, EscapeWaitMs) && input_.size() > before) continue;
            result = decoder_.decode(input_, true);
        }
        input_.erase(0, result.consumed);
        if (result.status == KeyDecoder::Result::Status::Dropped) continue;
        // The terminal's own keys, at every wait.
        if (result.key.kind == Key::Kind::Control && result.key.code == control::CtrlZ) {
            draw(screen, true);
            device_->suspend();
            handleEvents();
            continue;
        }
        if (result.key.kind == Key::Kind::Control && result.key.code == control::CtrlL) {
            redrawAll();
            continue;
        }
        return result.key;
    }
}

void TerminalConsole::dropTypedAhead() {
    input_.clear();
    device_->discardInput();
}

void TerminalConsole::redrawAll(bool handedBack) {
    painter_.forget(handedBack);
    noticeShown_ = false;
}

}  // namespace volmi
