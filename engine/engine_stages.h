#pragma once

namespace volmi {

struct ConversationState;
struct TurnState;

// The turn's stages after the typed line is taken: conjugate, scanKeywords,
// stripMarkers and composeReply, in turn order. Each does nothing once
// replyChosen is set, so a turn whose reply is already chosen passes through.
void runEngineStages(ConversationState& state, TurnState& turn);

}  // namespace volmi
