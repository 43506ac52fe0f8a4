#include "engine/tables.h"

#include <cstddef>
#include <utility>

#include "engine/conversation_state.h"
#include "engine/table_data.h"

namespace volmi {
namespace {

// Reads the built-in data list front to back, one item at a time.
class TableItemReader {
public:
    const char* nextText() { return tableItems[next_++].text; }
    int nextNumber() { return tableItems[next_++].number; }

private:
    std::size_t next_ = 0;
};

}  // namespace

void loadTables(ConversationState& state) {
    TableItemReader reader;

    state.conjugations.clear();
    state.conjugations.reserve(ConjugationTextCount / 2);
    for (int i = 0; i < ConjugationTextCount / 2; ++i) {
        ConjugationEntry entry;
        entry.from = reader.nextText();
        entry.to = reader.nextText();
        state.conjugations.push_back(std::move(entry));
    }

    state.keywords.clear();
    state.keywords.reserve(KeywordCount);
    for (int i = 0; i < KeywordCount; ++i) {
        KeywordEntry entry;
        entry.keyword = reader.nextText();
        entry.replyGroup = reader.nextNumber();
        state.keywords.push_back(std::move(entry));
    }
}

}  // namespace volmi
