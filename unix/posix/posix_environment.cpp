#include "unix/posix/posix_environment.h"

#include <langinfo.h>
#include <locale.h>
#include <termios.h>
#include <unistd.h>
#ifdef __APPLE__
#include <xlocale.h>  // newlocale, nl_langinfo_l and locale_t on macOS
#endif

#include <cstdlib>
#include <cstring>

#include "unix/posix/posix_retry.h"

namespace volmi {

bool PosixEnvironment::inputIsTerminal() const { return ::isatty(STDIN_FILENO) == 1; }

bool PosixEnvironment::outputIsTerminal() const { return ::isatty(STDOUT_FILENO) == 1; }

bool PosixEnvironment::inputEchoes() const {
    termios mode{};
    return retryInterrupted([&] { return ::tcgetattr(STDIN_FILENO, &mode); }) == 0 &&
           (mode.c_lflag & ECHO) != 0;
}

std::string PosixEnvironment::terminalType() const {
    const char* name = std::getenv("TERM");
    return name == nullptr ? std::string() : std::string(name);
}

bool PosixEnvironment::localeIsUtf8() const {
    const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return false;
    const char* codeset = nl_langinfo_l(CODESET, user);
    const bool utf8 = codeset != nullptr &&
                      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    freelocale(user);
    return utf8;
}

}  // namespace volmi
