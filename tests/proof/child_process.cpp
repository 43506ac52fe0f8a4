/*
 * Gives the forked test cases their descriptors and bounded waits: the waits poll in short steps,
 * so a hung child fails its case instead of blocking it. A child found ended is reaped there, its
 * status gone for later waits.
 */
#include "tests/proof/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace proof {

int fail(const char* message) {
    std::fprintf(stderr, "FAIL: %s\n", message);
    return 1;
}

int openPseudoTerminal(std::string& name) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    name = ptsname(master);
    return master;
}

int temporaryFile() {
    char path[] = "/tmp/volmi-case.XXXXXX";
    const int file = mkstemp(path);
    // The open descriptor, and a forked child's copy, keep the nameless file alive until the last
    // close.
    if (file >= 0) unlink(path);
    return file;
}

bool stoppedWithin30s(pid_t child, bool& ended) {
    ended = false;
    for (int waited = 0; waited < 30000; waited += 10) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG | WUNTRACED) == child) {
            if (WIFSTOPPED(status)) return true;
            // Tells an end from a timeout, since both return false.
            ended = true;
            return false;
        }
        usleep(10000);
    }
    return false;
}

bool endedWithin30s(pid_t child, int& status) {
    for (int waited = 0; waited < 30000; waited += 10) {
        if (waitpid(child, &status, WNOHANG) == child) return true;
        usleep(10000);
    }
    return false;
}

bool readUntil(int master, const char* text) {
    std::string seen;
    for (int waited = 0; waited < 30000;) {
        pollfd in{master, POLLIN, 0};
        if (poll(&in, 1, 100) <= 0) {
            // Only empty polls count: 300 of them make the 30 s, however long output keeps coming.
            waited += 100;
            continue;
        }
        char chunk[4096];
        const ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) return false;
        // Kept whole, so text split between two reads is still found.
        seen.append(chunk, static_cast<std::size_t>(got));
        if (seen.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace proof
