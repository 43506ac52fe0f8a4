#include "unix/posix/posix_environment.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <termios.h>
#include <unistd.h>
#ifdef __APPLE__
#include <xlocale.h>  // newlocale, nl_langinfo_l and locale_t on macOS
#endif

#include <cstdlib>
#include <cstring>
#include <new>

#include "unix/posix/posix_retry.h"

namespace volmi {
namespace {

// The name the user's character type is chosen by, as setlocale(3) reads it.
const char* userCharacterTypeName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "";
}

bool namesUtf8(const char* name) {
    for (const char* at = name; *at != '\0'; ++at) {
        if (strncasecmp(at, "utf-8", 5) == 0 || strncasecmp(at, "utf8", 4) == 0) return true;
    }
    return false;
}

// Whether the address space is too short for a few megabytes more: far more
// than mapping a locale's files takes. Kept where the compiler must make it.
void* volatile memoryProbe = nullptr;
bool memoryIsShort() {
    constexpr std::size_t ProbeSize = std::size_t{8} << 20;
    memoryProbe = std::malloc(ProbeSize);
    const bool failed = memoryProbe == nullptr;
    std::free(memoryProbe);
    memoryProbe = nullptr;
    return failed;
}

}  // namespace

bool PosixEnvironment::inputIsTerminal() const { return ::isatty(STDIN_FILENO) == 1; }

bool PosixEnvironment::outputIsTerminal() const { return ::isatty(STDOUT_FILENO) == 1; }

bool PosixEnvironment::inputEchoes() const {
    termios mode{};
    // With input that is no terminal tcgetattr fails, and the flags are not looked at.
    return retryInterrupted([&] { return ::tcgetattr(STDIN_FILENO, &mode); }) == 0 &&
           (mode.c_lflag & ECHO) != 0;
}

std::string PosixEnvironment::terminalType() const {
    const char* name = std::getenv("TERM");
    // A std::string must not be built from null, so an unset TERM reads like an empty one.
    return name == nullptr ? std::string() : std::string(name);
}

bool PosixEnvironment::localeIsUtf8() const {
    const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) {
        // A locale that is not installed and one that could not be loaded
        // for want of memory fail alike (glibc says ENOENT for both). Taking
        // the second for "not UTF-8" would change the encoding in silence.
        if (namesUtf8(userCharacterTypeName()) && memoryIsShort()) throw std::bad_alloc();
        return false;
    }
    const char* codeset = nl_langinfo_l(CODESET, user);
    const bool utf8 = codeset != nullptr &&
                      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    freelocale(user);
    return utf8;
}

}  // namespace volmi
