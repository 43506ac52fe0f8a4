/*
 * Runs the Windows console interface on a Unix terminal, so that the console code can be tried in
 * a terminal pane. take switches the terminal to raw input and release puts back the settings it
 * found. Between them, wait reports bytes or a resize, read gathers the bytes in pending_, and
 * decode turns them into the key events a Windows console would give. Output goes the other way,
 * from UTF-16 text to UTF-8 bytes. Resizes come through a pipe that the signal handler writes to.
 */
#include "tests/windows/native/pane_console_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "presentation/cp437.h"
#include "stand_in/windows.h"
#include "tests/windows/key_events.h"

namespace volmi {
namespace {

// Shared by the process because a signal handler has no object to work on; wait polls the read end
// beside the keyboard.
int resizePipe[2] = {-1, -1};

void onResize(int) {
    // write may change errno, and the code that the signal interrupted may be about to read its
    // own.
    const int saved = errno;
    const char byte = 1;
    if (::write(resizePipe[1], &byte, 1) < 0) {
        // The pipe is full: a resize is waiting already.
    }
    errno = saved;
}

// A terminal may take only part of the bytes, so the rest is written again from where it stopped.
// An interrupted write is repeated; any other failure gives up.
bool writeAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

struct Sequence {
    const char* bytes;
    std::uint16_t virtualKey;
};

// What tmux and xterm send for the keys without a character.
// clang-format off
constexpr Sequence KeySequences[] = {
    {"\x1b[A", VK_UP},     {"\x1b[B", VK_DOWN},    {"\x1b[C", VK_RIGHT},   {"\x1b[D", VK_LEFT},
    {"\x1bOA", VK_UP},     {"\x1bOB", VK_DOWN},    {"\x1bOC", VK_RIGHT},   {"\x1bOD", VK_LEFT},
    {"\x1b[H", VK_HOME},   {"\x1b[F", VK_END},     {"\x1bOH", VK_HOME},    {"\x1bOF", VK_END},
    {"\x1b[1~", VK_HOME},  {"\x1b[4~", VK_END},    {"\x1b[2~", VK_INSERT}, {"\x1b[3~", VK_DELETE},
    {"\x1b[5~", VK_PRIOR}, {"\x1b[6~", VK_NEXT},   {"\x1bOP", VK_F1},      {"\x1bOQ", VK_F2},
    {"\x1bOR", VK_F3},     {"\x1bOS", VK_F4},      {"\x1b[15~", VK_F5},    {"\x1b[17~", VK_F6},
    {"\x1b[18~", VK_F7},   {"\x1b[19~", VK_F8},    {"\x1b[20~", VK_F9},    {"\x1b[21~", VK_F10},
    {"\x1b[23~", VK_F11},  {"\x1b[24~", VK_F12},
};
// clang-format on

}  // namespace

PaneConsoleDevice::PaneConsoleDevice() = default;

PaneConsoleDevice::~PaneConsoleDevice() { release(); }

bool PaneConsoleDevice::take() {
    // The settings are saved before anything is changed, as release writes them back. Without a
    // terminal on standard input this fails and nothing is touched.
    if (tcgetattr(STDIN_FILENO, &found_) != 0) return false;
    termios raw = found_;
    // Keys come one at a time and without echo, and Ctrl+C arrives as byte 3 instead of raising a
    // signal.
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | ISIG | IEXTEN));
    // Ctrl+S and Ctrl+Q become ordinary keys, and Enter stays a CR.
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return false;
    // Made once and kept for later calls of take. Neither end may block: the handler must never
    // hang on a full pipe, and read empties the pipe until nothing is left.
    if (resizePipe[0] < 0 && pipe(resizePipe) == 0) {
        fcntl(resizePipe[0], F_SETFL, O_NONBLOCK);
        fcntl(resizePipe[1], F_SETFL, O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = onResize;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);
    taken_ = true;
    return true;
}

void PaneConsoleDevice::release() {
    // Makes a second call harmless, such as the destructor's after an explicit release, and keeps
    // found_ from being used when take did not succeed.
    if (!taken_) return;
    taken_ = false;
    // As a Windows console drawn with sequences is handed back.
    char16_t move[HandBackMoveSize];
    const int size = handBackMove(restoreRow_, move);
    writeAll("\x1b[0m\x1b[?25h");
    writeSequences(std::u16string(move, static_cast<std::size_t>(size)));
    tcsetattr(STDIN_FILENO, TCSANOW, &found_);
}

WindowsConsoleDevice::Wait PaneConsoleDevice::wait(int timeoutMs) {
    // Bytes left over from the last read would not wake poll, so they are reported at once.
    if (!pending_.empty()) return Wait::Input;
    pollfd waits[] = {{STDIN_FILENO, POLLIN, 0}, {resizePipe[0], POLLIN, 0}};
    for (;;) {
        const int ready = poll(waits, 2, timeoutMs);
        // A resize signal interrupts poll; the next round finds the handler's byte in the pipe.
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Wait::End;
        if (ready == 0) return Wait::Timeout;
        if (waits[0].revents & (POLLERR | POLLNVAL)) return Wait::End;
        return Wait::Input;
    }
}

bool PaneConsoleDevice::read(std::vector<ConsoleInputEvent>& into) {
    char drained[64];
    bool resized = false;
    while (::read(resizePipe[0], drained, sizeof drained) > 0) resized = true;
    if (resized) into.push_back(ConsoleInputEvent{ConsoleInputEvent::Kind::Resized});
    pollfd input{STDIN_FILENO, POLLIN, 0};
    bool readSome = false;
    // Takes all that is there without waiting, so that a sequence longer than one chunk can still
    // be matched whole.
    while (poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP))) {
        char chunk[256];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return readSome || resized || !pending_.empty();
        pending_.append(chunk, static_cast<std::size_t>(got));
        readSome = true;
    }
    // An escape sequence comes whole from tmux; what is cut short is kept
    // for the next read, unless nothing more came within a short while.
    decode(into, false);
    // A lone Escape looks like the start of an arrow key. After 50 ms of silence it is taken as
    // the Escape key; if more bytes came, they are left for the next read.
    if (!pending_.empty() && poll(&input, 1, 50) == 0) decode(into, true);
    return true;
}

// Turns pending_ into key events from the front. With whole false, a sequence or character cut
// short at the end stays in pending_; with whole true, nothing more is expected and the rest is
// used up.
void PaneConsoleDevice::decode(std::vector<ConsoleInputEvent>& into, bool whole) {
    std::size_t at = 0;
    while (at < pending_.size()) {
        const auto byte = static_cast<unsigned char>(pending_[at]);
        if (byte == 0x1b) {
            const Sequence* matched = nullptr;
            bool prefix = false;
            for (const Sequence& sequence : KeySequences) {
                const std::size_t length = std::strlen(sequence.bytes);
                // No entry is the start of another, so the first match is the right one.
                if (pending_.compare(at, length, sequence.bytes) == 0) {
                    matched = &sequence;
                    break;
                }
                // The bytes left may be only the start of an entry, as "\x1b[1" is of "\x1b[15~".
                if (pending_.size() - at < length &&
                    std::string(sequence.bytes)
                            .compare(0, pending_.size() - at, pending_, at, std::string::npos) ==
                        0) {
                    prefix = true;
                }
            }
            if (matched) {
                into.push_back(keyDown(matched->virtualKey, 0));
                at += std::strlen(matched->bytes);
                continue;
            }
            if (prefix && !whole) break;
            // An unknown sequence is not swallowed: "\x1b[Z" gives Escape, "[" and "Z" as three
            // keys.
            into.push_back(keyDown(VK_ESCAPE, u'\x1b'));
            ++at;
            continue;
        }
        if (byte == 0x0d || byte == 0x0a) {
            into.push_back(keyDown(VK_RETURN, u'\r'));
            ++at;
        } else if (byte == 0x7f || byte == 0x08) {
            // The Backspace key of a Windows console types BS.
            into.push_back(keyDown(VK_BACK, u'\b'));
            ++at;
        } else if (byte == 0x09) {
            into.push_back(keyDown(VK_TAB, u'\t'));
            ++at;
        } else if (byte < 0x20) {
            // Ctrl and a letter: the letter's key, the control character.
            into.push_back(keyDown(static_cast<std::uint16_t>('@' + byte), byte));
            ++at;
        } else {
            char32_t codePoint = 0;
            const int size = decodeUtf8(pending_.data() + at, pending_.size() - at, codePoint);
            if (size == 0 && !whole) break;  // cut short: the rest is to come
            // Bytes that form no character are skipped one by one without a key, so decoding picks
            // up again at the next valid one.
            if (size <= 0) {
                ++at;
                continue;
            }
            // A Windows event holds one UTF-16 unit, so such a character takes two: U+1F600 gives
            // 0xD83D and then 0xDE00.
            if (codePoint >= 0x10000) {
                const char32_t above = codePoint - 0x10000;
                into.push_back(keyDown(0, static_cast<char16_t>(0xD800 + (above >> 10))));
                into.push_back(keyDown(0, static_cast<char16_t>(0xDC00 + (above & 0x3FF))));
            } else {
                into.push_back(keyDown(0, static_cast<char16_t>(codePoint)));
            }
            at += static_cast<std::size_t>(size);
        }
    }
    pending_.erase(0, at);
}

// Drops both what the terminal still holds and what was read but not decoded. A waiting resize
// stays in its pipe.
void PaneConsoleDevice::discardInput() {
    tcflush(STDIN_FILENO, TCIFLUSH);
    pending_.clear();
}

ConsoleWindowSize PaneConsoleDevice::size() const {
    winsize window{};
    // Output that is no terminal, or one that reports no rows, counts as 25 by 80.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) != 0 || window.ws_row == 0) return {25, 80};
    return {window.ws_row, window.ws_col};
}

bool PaneConsoleDevice::writeSequences(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size()) {
            // Joins a surrogate pair before encoding, as UTF-8 has one form for the whole
            // character: 0xD83D and 0xDE00 become U+1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        appendUtf8(out, unit);
    }
    return writeAll(out);
}

void PaneConsoleDevice::beep() { writeAll("\a"); }

}  // namespace volmi
