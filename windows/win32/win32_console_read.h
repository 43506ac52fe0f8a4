#pragma once

namespace volmi {

// What one ReadFile of a console in its own line mode gave the stream's
// reader: bytes of a line; nothing for Ctrl+C (the control handler has the
// break, and the read goes on); or the end of input, Ctrl+Z then Enter at the
// start of a line, which the console gives as no bytes or, from some consoles,
// as the Ctrl+Z itself.
enum class ConsoleRead { Bytes, ReadOn, End };

// readOk and got are ReadFile's, error GetLastError() after it (cleared
// before), first the first byte read, atLineStart whether the bytes before
// ended a line (true for the first read).
ConsoleRead consoleReadResult(bool readOk, unsigned long got, unsigned long error, char first,
                              bool atLineStart);

}  // namespace volmi
