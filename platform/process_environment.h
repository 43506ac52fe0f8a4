#pragma once
#include <string>

namespace volmi {

// What the program asks of the process it was started in, to choose its
// console: where its standard input and output lead, the terminal type and
// the user's locale. The POSIX form is PosixEnvironment
// (unix/posix/posix_environment.h); tests put their own in place.
class ProcessEnvironment {
public:
    virtual ~ProcessEnvironment() = default;

    virtual bool inputIsTerminal() const = 0;
    virtual bool outputIsTerminal() const = 0;
    // Whether the terminal on standard input shows what is typed itself
    // (false when the input is no terminal).
    virtual bool inputEchoes() const = 0;
    // The value of TERM; empty when it is unset.
    virtual std::string terminalType() const = 0;
    // Whether the user's locale (LC_ALL / LC_CTYPE / LANG) uses UTF-8.
    // Throws std::bad_alloc when that cannot be told for want of memory.
    virtual bool localeIsUtf8() const = 0;
};

}  // namespace volmi
