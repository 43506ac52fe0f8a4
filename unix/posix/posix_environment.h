#pragma once
#include "platform/process_environment.h"

namespace volmi {

// The environment through isatty(3), termios, getenv(3) and the locale's
// codeset, asked afresh at each call. The user's locale is read without
// changing the program's own.
class PosixEnvironment : public ProcessEnvironment {
public:
    bool inputIsTerminal() const override;
    bool outputIsTerminal() const override;
    bool inputEchoes() const override;
    std::string terminalType() const override;
    bool localeIsUtf8() const override;
};

}  // namespace volmi
