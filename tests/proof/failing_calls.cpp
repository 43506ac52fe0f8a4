// Preloaded into the program (LD_PRELOAD) to make system calls fail as a
// signal, a network file system or a broken device would make them fail.
// VOLMI_FAILING_CALLS lists the failures, blank-separated, each
// CALL=ERRNO (the first such call fails, the later ones go through) or
// CALL=ERRNO* (every such call fails): open, fstat, ftruncate, flock, read
// (of standard input only) and write (of standard output only). ERRNO is one
// of the names below.
//   VOLMI_FAILING_CALLS='open=EINTR ftruncate=EINTR flock=ENOLCK*'
#ifndef _GNU_SOURCE
#define _GNU_SOURCE  // RTLD_NEXT
#endif
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

enum Call { Open, Fstat, Ftruncate, Flock, Read, Write, CallCount };
const char* const CallNames[CallCount] = {"open", "fstat", "ftruncate", "flock", "read", "write"};

struct Failure {
    int error = 0;
    bool always = false;
    bool spent = false;
};
Failure failures[CallCount];
bool parsed = false;

int errnoNamed(const char* name, std::size_t length) {
    static const struct {
        const char* name;
        int value;
    } known[] = {{"EINTR", EINTR},   {"EIO", EIO},       {"ENOMEM", ENOMEM}, {"EFAULT", EFAULT},
                 {"ENOLCK", ENOLCK}, {"EISDIR", EISDIR}, {"EINVAL", EINVAL}};
    for (const auto& entry : known) {
        if (std::strlen(entry.name) == length && std::strncmp(entry.name, name, length) == 0)
            return entry.value;
    }
    return 0;
}

void parse() {
    parsed = true;
    const char* list = std::getenv("VOLMI_FAILING_CALLS");
    if (list == nullptr) return;
    for (const char* at = list; *at != '\0';) {
        while (*at == ' ') ++at;
        const char* end = at;
        while (*end != '\0' && *end != ' ') ++end;
        const char* equals = static_cast<const char*>(std::memchr(at, '=', end - at));
        if (equals != nullptr) {
            const bool always = end[-1] == '*';
            const int error = errnoNamed(equals + 1, (end - (always ? 1 : 0)) - (equals + 1));
            for (int call = 0; call < CallCount; ++call) {
                const std::size_t length = std::strlen(CallNames[call]);
                if (static_cast<std::size_t>(equals - at) == length &&
                    std::strncmp(at, CallNames[call], length) == 0) {
                    failures[call].error = error;
                    failures[call].always = always;
                }
            }
        }
        at = end;
    }
}

// Whether this call fails now; sets errno when it does.
bool failsNow(Call call) {
    if (!parsed) parse();
    Failure& failure = failures[call];
    if (failure.error == 0 || (failure.spent && !failure.always)) return false;
    failure.spent = true;
    errno = failure.error;
    return true;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, unsigned int));
        va_end(arguments);
    }
    // Only the transcript's open: the loader's and the terminal database's go through.
    const char* base = std::strrchr(path, '/');
    if (std::strcmp(base == nullptr ? path : base + 1, "VOLMI.OUT") == 0 && failsNow(Open))
        return -1;
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}

#if defined(__GLIBC__) && !__GLIBC_PREREQ(2, 33)
// Before glibc 2.33, <sys/stat.h> defines fstat inline as a call of
// __fxstat, which is what the program's calls reach.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
int __fxstat(int version, int descriptor, struct stat* found) {
    if (descriptor > STDERR_FILENO && failsNow(Fstat)) return -1;
    static const auto real = next<int (*)(int, int, struct stat*)>("__fxstat");
    return real(version, descriptor, found);
}
#else
// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int fstat(int descriptor, struct stat* found) {
    if (descriptor > STDERR_FILENO && failsNow(Fstat)) return -1;
    static const auto real = next<int (*)(int, struct stat*)>("fstat");
    return real(descriptor, found);
}
#endif

// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int ftruncate(int descriptor, off_t length) {
    if (failsNow(Ftruncate)) return -1;
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    return real(descriptor, length);
}

// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
int flock(int descriptor, int operation) {
    if (failsNow(Flock)) return -1;
    static const auto real = next<int (*)(int, int)>("flock");
    return real(descriptor, operation);
}

// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
ssize_t read(int descriptor, void* into, size_t size) {
    if (descriptor == STDIN_FILENO && failsNow(Read)) return -1;
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    return real(descriptor, into, size);
}

// The C library's own parameter names are reserved ones.
// NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
ssize_t write(int descriptor, const void* from, size_t size) {
    if (descriptor == STDOUT_FILENO && failsNow(Write)) return -1;
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(descriptor, from, size);
}

}  // extern "C"
