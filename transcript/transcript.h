#pragma once

namespace volmi {

struct ConversationState;

}  // namespace volmi
