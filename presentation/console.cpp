/*
 * A loop over waitKey, which a ProgramExit thrown there also ends.
 */
#include "presentation/console.h"

namespace volmi {

void Console::waitForEnter() {
    while (waitKey() != "\r") {
    }
}

}  // namespace volmi
