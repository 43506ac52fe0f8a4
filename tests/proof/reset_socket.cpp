// The program's output a TCP socket whose reader resets the connection with
// output unread (it closes at once, its receive buffer full of the title):
// the next write fails with ECONNRESET, which means the reader is gone, as
// EPIPE does. The run must end quietly, status 0 and nothing on standard
// error. Exit 0 when it does.
// usage: reset_socket VOLMI
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int fail(const char* message) {
    std::fprintf(stderr, "FAIL: %s\n", message);
    return 1;
}

// A connected pair of TCP sockets on the loopback address, or false.
bool connectedPair(int& server, int& client) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    client = socket(AF_INET, SOCK_STREAM, 0);
    if (client < 0 || connect(client, reinterpret_cast<sockaddr*>(&address), length) != 0)
        return false;
    server = accept(listener, nullptr, nullptr);
    close(listener);
    return server >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s VOLMI\n", argv[0]);
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);  // the input pipe, should the program end early
    int server = -1, client = -1, input[2];
    if (!connectedPair(server, client) || pipe(input) != 0) return fail("no sockets or pipe");
    char folder[] = "/tmp/volmi-socket.XXXXXX";
    char errors[] = "/tmp/volmi-socket-errors.XXXXXX";
    const int errorFile = mkstemp(errors);
    if (mkdtemp(folder) == nullptr || errorFile < 0) return fail("no temporary folder");
    unlink(errors);
    const pid_t child = fork();
    if (child == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(server, STDOUT_FILENO);
        dup2(errorFile, STDERR_FILENO);
        close(input[1]);
        close(client);  // the reader's end is the test's alone
        if (chdir(folder) != 0) _exit(3);
        setenv("LC_ALL", "C", 1);
        execl(argv[1], "volmi", static_cast<char*>(nullptr));
        _exit(3);
    }
    close(server);
    close(input[0]);
    int status = 0;
    bool ended = false;
    const auto cleanUp = [&] {
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        unlink((std::string(folder) + "/VOLMI.OUT").c_str());
        rmdir(folder);
    };
    // The title has come: reset the connection with it unread.
    pollfd title{client, POLLIN, 0};
    if (poll(&title, 1, 30000) != 1) {
        cleanUp();
        return fail("the title never came");
    }
    const linger reset{1, 0};
    setsockopt(client, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    close(client);
    // The next screens, their input held open: only the output can end the run.
    const std::string typed = "\nnAnn\nI need a rest.\n";
    if (write(input[1], typed.data(), typed.size()) != static_cast<ssize_t>(typed.size())) {
        cleanUp();
        return fail("the input could not be written");
    }
    for (int waited = 0; waited < 30000 && !ended; waited += 10) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended) usleep(10000);
    }
    close(input[1]);
    char said[256] = {};
    const ssize_t saidSize = pread(errorFile, said, sizeof said - 1, 0);
    cleanUp();
    if (!ended) return fail("the run did not end");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || saidSize != 0) {
        std::fprintf(stderr, "FAIL: status %d, standard error: %s\n",
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1, said);
        return 1;
    }
    std::puts("PASS (the quiet end, status 0)");
    return 0;
}
