#pragma once
#include <cstddef>

namespace volmi {

// One item of the built-in table data: either a text or a whole number.
struct TableItem {
    enum class Kind { Text, Number };
    Kind kind;
    const char* text;
    int number;
};

constexpr std::size_t TableItemCount = 192;

// The built-in tables as one ordered list, read front to back by loadTables:
// the conjugation texts (from, to, entry by entry), then each keyword
// followed by its reply group.
extern const TableItem tableItems[TableItemCount];

}  // namespace volmi
