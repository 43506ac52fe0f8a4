#include "engine/engine_stages.h"

#include "engine/conjugation.h"
#include "engine/keyword_scan.h"
#include "engine/pair_filter.h"
#include "engine/reply_composition.h"
#include "engine/turn_state.h"

namespace volmi {

void runEngineStages(ConversationState& state, TurnState& turn) {
    if (turn.replyChosen) return;
    // Made once: the pairs conjugation leaves behind, the conjugated text's
    // and perhaps a few that went with a replacement, sort the keywords too.
    // A stale pair only lets a keyword through to a search that finds nothing.
    PairFilter pairs(turn.workingText);
    conjugate(state, turn, pairs);
    scanKeywords(state, turn, pairs);
    stripMarkers(turn);
    composeReply(state, turn);
}

}  // namespace volmi
