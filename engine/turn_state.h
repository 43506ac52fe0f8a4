#pragma once
#include "engine/text.h"

namespace volmi {

// The turn under way. One instance, reused by every turn; replyGroup,
// restPhrase and matchedKeyword keep their values from earlier turns.
struct TurnState {
    Text workingText;
    bool replyChosen = false;
    int replyGroup = 0;
    Text restPhrase;
    Text matchedKeyword;
};

}  // namespace volmi
