#include "engine/engine_stages.h"

#include "engine/conjugation.h"
#include "engine/keyword_scan.h"
#include "engine/reply_composition.h"

namespace volmi {

void runEngineStages(ConversationState& state, TurnState& turn) {
    conjugate(state, turn);
    scanKeywords(state, turn);
    stripMarkers(turn);
    composeReply(state, turn);
}

}  // namespace volmi
