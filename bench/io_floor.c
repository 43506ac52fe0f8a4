/* The I/O floor of a piped turn: what any program must do to hold the same
 * conversation through a pipe, and nothing more. It reads standard input in
 * 64 KiB blocks and, for every line, writes the screen of a turn (the echo of
 * the line, a blank row, a reply, a blank row) to standard output and the two
 * transcript lines (S> the reply, U> the line upper-cased, CR LF each) to
 * VOLMI.OUT.
 *
 * The replies are the program's own when a file of them is given, one a line
 * (the S> lines of a transcript of the same input), read in 64 KiB blocks as
 * it goes, so that the floor writes the bytes the program writes. Without one,
 * or once it runs out, a reply is the line itself upper-cased.
 *
 *     io_floor 2 [replies] <input    two writes a turn: the screen, both transcript lines
 *     io_floor 3 [replies] <input    three writes a turn: the screen, then each line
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
static size_t appendLine(char* lines, size_t t, const char* prefix, const char* text,
                         size_t length) {
    memcpy(lines + t, prefix, 3);
    memcpy(lines + t + 3, text, length);
    memcpy(lines + t + 3 + length, "\r\n", 2);
    return t + 3 + length + 2;
}

/* Lines of a file read in 64 KiB blocks; a line past a block is dropped. */
struct LineReader {
    int fd;
    char block[65536 + 256];
    size_t held;
    size_t start;
};

/* The next line (at most 255 bytes) and its length, or NULL at the end. */
static const char* nextLine(struct LineReader* reader, size_t* length) {
    for (;;) {
        const char* end = memchr(reader->block + reader->start, '\n', reader->held - reader->start);
        if (end != NULL) {
            const char* line = reader->block + reader->start;
            *length = (size_t)(end - line);
            if (*length > 255) *length = 255;
            reader->start = (size_t)(end - reader->block) + 1;
            return line;
        }
        memmove(reader->block, reader->block + reader->start, reader->held - reader->start);
        reader->held -= reader->start;
        reader->start = 0;
        if (reader->held > 65536) reader->held = 0;
        if (reader->fd < 0) return NULL;
        const ssize_t got = read(reader->fd, reader->block + reader->held,
                                 sizeof reader->block - 256 - reader->held);
        if (got <= 0) return NULL;
        reader->held += (size_t)got;
    }
}

static struct LineReader input = {0, {0}, 0, 0};
static struct LineReader replies = {-1, {0}, 0, 0};

int main(int argc, char** argv) {
    const int joined = argc < 2 || strcmp(argv[1], "3") != 0;
    if (argc > 2 && (replies.fd = open(argv[2], O_RDONLY | O_CLOEXEC)) < 0) return 1;
    const int transcript = open("VOLMI.OUT", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (transcript < 0) return 1;

    static char screen[1024];
    static char lines[1024];
    static char upper[256];
    const char* line;
    size_t length;
    while ((line = nextLine(&input, &length)) != NULL) {
        for (size_t i = 0; i < length; ++i) {
            const char c = line[i];
            upper[i] = c >= 'a' && c <= 'z' ? (char)(c - 32) : c;
        }
        size_t replyLength;
        const char* reply = nextLine(&replies, &replyLength);
        if (reply == NULL) {
            reply = upper;
            replyLength = length;
        }

        size_t s = 0;
        memcpy(screen + s, line, length);
        s += length;
        screen[s++] = '\n';
        screen[s++] = '\n';
        memcpy(screen + s, reply, replyLength);
        s += replyLength;
        screen[s++] = '\n';
        screen[s++] = '\n';
        writeAll(1, screen, s);

        size_t t = appendLine(lines, 0, "S> ", reply, replyLength);
        if (!joined) {
            writeAll(transcript, lines, t);
            t = 0;
        }
        t = appendLine(lines, t, "U> ", upper, length);
        writeAll(transcript, lines, t);
    }
    close(transcript);
    return 0;
}
