#pragma once
#include <string>

namespace volmi {

// The transcript of the example conversation: Ann types "I need a rest.",
// an empty line, "My mother hates me." and "quit", at the fixed clock's moment.
inline std::string workedExampleTranscript() {
    return std::string(80, '*') + "\r\n" +
           "C> 12-21-2024 10:35:42 PROGRAM VOLMI STARTED BY ANN\r\n"
           "S> HELLO ANN.  WHAT CAN I HELP YOU WITH TODAY?\r\n"
           "U> I NEED A REST.\r\n"
           "S> WHAT WOULD IT MEAN TO YOU IF YOU GOT A REST?\r\n"
           "U> \r\n"
           "S> DO YOU HAVE A PROBLEM?\r\n"
           "U> MY MOTHER HATES ME.\r\n"
           "S> TELL ME MORE ABOUT YOUR FAMILY.\r\n"
           "U> QUIT\r\n";
}

}  // namespace volmi
