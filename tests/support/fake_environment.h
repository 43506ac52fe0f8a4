#pragma once
#include <string>

#include "platform/process_environment.h"

namespace volmi {

// A process environment set by the test: by default a pipe in, a pipe out,
// no TERM and a UTF-8 locale.
struct FakeEnvironment : ProcessEnvironment {
    bool inputTerminal = false;
    bool outputTerminal = false;
    bool echoes = false;
    std::string term;
    bool utf8 = true;

    bool inputIsTerminal() const override { return inputTerminal; }
    bool outputIsTerminal() const override { return outputTerminal; }
    bool inputEchoes() const override { return echoes; }
    std::string terminalType() const override { return term; }
    bool localeIsUtf8() const override { return utf8; }
};

}  // namespace volmi
