/* The I/O floor of a piped turn: what any program must do to hold the same
 * conversation through a pipe, and nothing more. It reads standard input in
 * 64 KiB blocks and, for every line, writes the screen of a turn (the echo of
 * the line, a blank row, a reply, a blank row) to standard output and the two
 * transcript lines (S> the reply, U> the line, CR LF each) to VOLMI.OUT. The
 * reply is the line itself, upper-cased, so the bytes written are about those
 * of the program's own turns.
 *
 *     io_floor 2 <input    two writes a turn: the screen, both transcript lines
 *     io_floor 3 <input    three writes a turn: the screen, then each line
 */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t done = write(fd, data, size);
        if (done <= 0) exit(1);
        data += done;
        size -= (size_t)done;
    }
}

/* Appends a transcript line: its prefix, its text and CR LF. */
static size_t appendLine(char* lines, size_t t, const char* prefix, const char* text, size_t length) {
    memcpy(lines + t, prefix, 3);
    memcpy(lines + t + 3, text, length);
    memcpy(lines + t + 3 + length, "\r\n", 2);
    return t + 3 + length + 2;
}

int main(int argc, char** argv) {
    const int joined = argc < 2 || strcmp(argv[1], "3") != 0;
    const int transcript = open("VOLMI.OUT", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (transcript < 0) return 1;

    static char input[65536 + 256];
    static char screen[1024];
    static char lines[1024];
    size_t held = 0;
    for (;;) {
        const ssize_t got = read(0, input + held, sizeof input - 256 - held);
        if (got <= 0) break;
        held += (size_t)got;
        size_t start = 0;
        for (;;) {
            const char* end = memchr(input + start, '\n', held - start);
            if (end == NULL) break;
            size_t length = (size_t)(end - (input + start));
            if (length > 255) length = 255;
            const char* line = input + start;
            start = (size_t)(end - input) + 1;

            size_t s = 0;
            memcpy(screen + s, line, length);
            s += length;
            screen[s++] = '\n';
            screen[s++] = '\n';
            for (size_t i = 0; i < length; ++i) {
                const char c = line[i];
                screen[s++] = c >= 'a' && c <= 'z' ? (char)(c - 32) : c;
            }
            screen[s++] = '\n';
            screen[s++] = '\n';
            writeAll(1, screen, s);

            const char* reply = screen + length + 2;
            size_t t = appendLine(lines, 0, "S> ", reply, length);
            if (!joined) {
                writeAll(transcript, lines, t);
                t = 0;
            }
            t = appendLine(lines, t, "U> ", reply, length);
            writeAll(transcript, lines, t);
        }
        memmove(input, input + start, held - start);
        held -= start;
        if (held > 65536) held = 0; /* a line past the block: dropped */
    }
    close(transcript);
    return 0;
}
