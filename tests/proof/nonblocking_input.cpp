// Runs a program with its standard input (or, with --output, its standard
// output) left non-blocking, as a careless parent may leave it, and hands
// back its exit status (128 + the signal's number when a signal ended it).
// The flag is cleared again afterwards: the input may be a terminal that a
// shell goes on reading.
// usage: nonblocking_input [--output] PROGRAM [ARGS...]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool output = argc > 1 && std::strcmp(argv[1], "--output") == 0;
    if (output) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--output] PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int descriptor = output ? STDOUT_FILENO : STDIN_FILENO;
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags < 0 || fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0) {
        std::perror("nonblocking_input: fcntl");
        return 2;
    }
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("nonblocking_input: exec");
        _exit(127);
    }
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0) {
    }
    fcntl(descriptor, F_SETFL, flags);
    if (child < 0) return 2;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
