#pragma once

namespace volmi {

// The message that the fatal-error report shows for a failing file
// operation, from its errno.
const char* fileErrorMessage(int errorNumber);

}  // namespace volmi
