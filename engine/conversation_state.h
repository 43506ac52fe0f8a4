#pragma once
#include <memory>

#include "engine/random_source.h"
#include "engine/sketch_index.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "engine/transcript_log.h"

namespace volmi {

// What lives for the whole run. One instance, owned by the program entry.
struct ConversationState {
    Text botName;
    Text userName;
    Text replyText;
    Text lastInput;
    Text memoryPhrase;
    ConjugationTable conjugations;
    KeywordTable keywords;
    SketchIndex keywordIndex;                   // the keywords' pair sketches, made by loadTables
    std::unique_ptr<TranscriptLog> transcript;  // null until the transcript is opened
    RandomSource random;
};

}  // namespace volmi
