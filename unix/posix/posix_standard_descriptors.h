#pragma once

namespace volmi {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// nothing the program opens later (the transcript) takes one of them: a
// report meant for standard error must never land in a file. Call it first,
// before anything else is opened. Nothing more is done when /dev/null cannot
// be opened.
void openClosedStandardDescriptors();

}  // namespace volmi
