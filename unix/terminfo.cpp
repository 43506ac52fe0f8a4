#include "unix/terminfo.h"

#include "presentation/key.h"

namespace volmi {
namespace {

// The terminfo names of the fixed strings. (Before curses.h and term.h,
// whose macros take names such as `clear` and `bell`.)
struct StringCapability {
    const char* name;
    std::string TerminalStrings::*field;
};

// A field of TerminalStrings without a row here stays empty, because `strings()` fills only what
// this table pairs.
const StringCapability StringCapabilities[] = {
    {"clear", &TerminalStrings::clear},         {"sgr0", &TerminalStrings::attributesOff},
    {"bold", &TerminalStrings::bold},           {"civis", &TerminalStrings::cursorHidden},
    {"cnorm", &TerminalStrings::cursorShown},   {"bel", &TerminalStrings::bell},
    {"smkx", &TerminalStrings::keypadOn},       {"rmkx", &TerminalStrings::keypadOff},
    {"cub1", &TerminalStrings::cursorLeft},     {"cuf1", &TerminalStrings::cursorRight},
    {"cr", &TerminalStrings::carriageReturn},   {"acsc", &TerminalStrings::lineDrawing},
    {"smacs", &TerminalStrings::lineDrawingOn}, {"rmacs", &TerminalStrings::lineDrawingOff},
};

}  // namespace
}  // namespace volmi

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace volmi {
namespace {

// ncurses 5 (macOS's) declares the names that tigetstr, tigetnum and
// setupterm take as plain char*, ncurses 6 as const char* (NCURSES_CONST);
// none of them writes through it.
#ifdef NCURSES_CONST
using CursesName = NCURSES_CONST char*;
#else
using CursesName = char*;
#endif
CursesName cursesName(const char* name) { return const_cast<CursesName>(name); }

// tiparm came with ncurses 5.9; before it, and in other curses, tparm with
// its nine parameters does the same.
#if defined(NCURSES_VERSION_MAJOR) && \
    (NCURSES_VERSION_MAJOR > 5 || (NCURSES_VERSION_MAJOR == 5 && NCURSES_VERSION_MINOR >= 9))
#define VOLMI_HAVE_TIPARM 1
#endif

char* withParameters(const char* raw, int first, int second) {
#ifdef VOLMI_HAVE_TIPARM
    return tiparm(raw, first, second);
#else
    return tparm(cursesName(raw), static_cast<long>(first), static_cast<long>(second), 0L, 0L, 0L,
                 0L, 0L, 0L, 0L);
#endif
}

// tputs hands the padded bytes to a plain function; collect them here.
std::string* tputsSink = nullptr;

int collectByte(int c) {
    if (tputsSink != nullptr) *tputsSink += static_cast<char>(c);
    return c;
}

// The sink points at a local string, so it is set just around the `tputs` call and cleared before
// that string goes out of scope. The count of 1 is the number of lines affected, which scales
// proportional padding.
std::string padded(const char* raw) {
    std::string out;
    if (raw == nullptr) return out;
    tputsSink = &out;
    tputs(raw, 1, collectByte);
    tputsSink = nullptr;
    return out;
}

const char* rawString(const char* capability) {
    char* value = tigetstr(cursesName(capability));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    return value;
}

struct KeyCapability {
    const char* name;
    unsigned char code;
};

constexpr KeyCapability KeyCapabilities[] = {
    {"kf1", scan::F1},       {"kf2", scan::F1 + 1},   {"kf3", scan::F1 + 2},
    {"kf4", scan::F1 + 3},   {"kf5", scan::F1 + 4},   {"kf6", scan::F1 + 5},
    {"kf7", scan::F1 + 6},   {"kf8", scan::F1 + 7},   {"kf9", scan::F1 + 8},
    {"kf10", scan::F1 + 9},  {"kf11", scan::F11},     {"kf12", scan::F12},
    {"kcuu1", scan::Up},     {"kcud1", scan::Down},   {"kcub1", scan::Left},
    {"kcuf1", scan::Right},  {"khome", scan::Home},   {"kend", scan::End},
    {"kpp", scan::PageUp},   {"knp", scan::PageDown}, {"kich1", scan::Insert},
    {"kdch1", scan::Delete},
};

}  // namespace

std::unique_ptr<Terminfo> Terminfo::load(const std::string& name) {
    if (name.empty()) return nullptr;
    int error = 0;
    if (setupterm(cursesName(name.c_str()), STDOUT_FILENO, &error) != OK) return nullptr;
    std::unique_ptr<Terminfo> info(new Terminfo());
    info->entry_ = cur_term;
    if (rawString("clear") == nullptr || rawString("cup") == nullptr) return nullptr;
    const int colourCount = tigetnum(cursesName("colors"));
    info->colours_ = colourCount > 0 ? colourCount : 0;
    return info;
}

Terminfo::~Terminfo() {
    if (entry_ != nullptr) del_curterm(static_cast<TERMINAL*>(entry_));
}

void Terminfo::select() const {
    if (cur_term != entry_) set_curterm(static_cast<TERMINAL*>(entry_));
}

std::string Terminfo::string(const char* capability) const {
    select();
    return padded(rawString(capability));
}

TerminalStrings Terminfo::strings() const {
    TerminalStrings strings;
    for (const StringCapability& capability : StringCapabilities) {
        strings.*capability.field = string(capability.name);
    }
    return strings;
}

bool Terminfo::canLimitScrolling() const {
    select();
    return rawString("csr") != nullptr;
}

std::string Terminfo::parameterised(const char* capability, int first, int second) const {
    select();
    const char* raw = rawString(capability);
    if (raw == nullptr) return std::string();
    return padded(withParameters(raw, first, second));
}

std::string Terminfo::cursorAddress(int row, int column) const {
    return parameterised("cup", row, column);
}
std::string Terminfo::columnAddress(int column) const { return parameterised("hpa", column, 0); }
std::string Terminfo::cursorLeft(int count) const { return parameterised("cub", count, 0); }
std::string Terminfo::cursorRight(int count) const { return parameterised("cuf", count, 0); }
std::string Terminfo::scrollRegion(int top, int bottom) const {
    return parameterised("csr", top, bottom);
}
std::string Terminfo::wholeScrollRegion(int rows) const {
    // A restore made for one size may go out after the window has grown
    // (a signal before the resize is taken): then only the form without
    // numbers gives the shell its whole height.
    if (scrollRegion(0, 99) == "\x1b[1;100r") return "\x1b[r";
    return scrollRegion(0, rows - 1);
}
std::string Terminfo::foreground(int colour) const { return parameterised("setaf", colour, 0); }
std::string Terminfo::background(int colour) const { return parameterised("setab", colour, 0); }

std::vector<KeyString> Terminfo::keyStrings() const {
    select();
    std::vector<KeyString> keys;
    for (const KeyCapability& cap : KeyCapabilities) {
        const char* raw = rawString(cap.name);
        if (raw != nullptr && static_cast<unsigned char>(raw[0]) == control::Esc && raw[1] != '\0')
            keys.push_back({raw, cap.code});
    }
    return keys;
}

}  // namespace volmi
