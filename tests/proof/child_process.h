#pragma once
#include <sys/types.h>

#include <string>

namespace proof {

// Says what failed on standard error; 1, the failing case's status.
int fail(const char* message);

// A new pseudo-terminal's far end, or -1.
int openPseudoTerminal(std::string& name);

// A temporary file, already unlinked, or -1.
int temporaryFile();

// Waits (up to 30 s) for the child to stop or end; true when it stopped.
bool stoppedWithin30s(pid_t child, bool& ended);

// Waits (up to 30 s) for the child to end; true when it did, with its status.
bool endedWithin30s(pid_t child, int& status);

// Reads what the program sends until `text` has come (up to 30 s).
bool readUntil(int master, const char* text);

}  // namespace proof
