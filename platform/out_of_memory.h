#pragma once

namespace volmi {

// The report of the last resort, for when memory runs out so far that not
// even the exception for it can be made (the C++ runtime then calls
// std::terminate with no exception active): the terminal is restored, "Out
// of memory" goes to standard error and the program ends with status 1. A
// terminate for any other reason goes on as it would have. Install it first,
// before anything that may allocate.
void installOutOfMemoryEnd();

// The status of that end.
constexpr int OutOfMemoryStatus = 1;

}  // namespace volmi
