#pragma once
#include <cstddef>

namespace volmi {

// One item of the built-in table list: a text, or the reply group number
// that follows a keyword's text.
struct TableItem {
    // Implicit, so that the list below reads as plain texts and numbers.
    constexpr TableItem(const char* itemText) : text(itemText) {}
    constexpr TableItem(int itemNumber) : number(itemNumber) {}
    const char* text = nullptr;  // null for a number
    int number = 0;
};

// The built-in tables as the program is given them: one ordered list, read
// front to back by loadTables. First the conjugation texts, entry by entry,
// `from` before `to`; then each keyword followed by its reply group. Order
// matters in both tables: conjugation entries are applied in turn, and the
// first keyword in this order that occurs anywhere in the text wins. The
// sizes of the tables are counted from this list (tables.h); nothing else
// counts the entries.
// One entry a line, as the tables are read.
// clang-format off
inline constexpr TableItem builtInTableItems[] = {
    // The conjugation table: from, to.
    " MOM ", " MOTHER ",
    " DAD ", " FATHER ",
    " DREAMS ", " DREAM ",
    " I ", " YOU@ ",
    " YOU ", " I ",
    " ME ", " YOU ",
    " MY ", " YOUR* ",
    " YOUR ", " MY ",
    " MYSELF ", " YOURSELF* ",
    " YOURSELF ", " MYSELF ",
    " I'M ", " YOU'RE* ",
    " YOU'RE ", " I'M ",
    " AM ", " ARE@ ",
    " WERE ", " WAS ",
    // The keyword table: keyword, reply group.
    "COMPUTER", 1,
    "MACHINE", 1,
    " NAME ", 2,
    "ALIKE", 3,
    " LIKE ", 3,
    " SAME ", 3,
    "YOU@ REMEMBER", 4,
    "DO I REMEMBER", 5,
    "YOU@ DREAMED", 6,
    " DREAM ", 7,
    " IF ", 8,
    "EVERYBODY", 9,
    "EVERYONE", 9,
    "NOBODY", 9,
    "NO ONE", 9,
    "WAS YOU@", 10,
    "YOU@ WAS", 11,
    "WAS I", 12,
    "YOUR* MOTHER", 13,
    "YOUR* FATHER", 13,
    "YOUR* SISTER", 13,
    "YOUR* BROTHER", 13,
    "YOUR* WIFE", 13,
    "YOUR* HUSBAND", 13,
    "YOUR* CHILDREN", 13,
    "YOUR*", 14,
    "ALWAYS", 15,
    "ARE I", 16,
    "ARE@ YOU@", 18,
    " HOW ", 25,
    "BECAUSE", 19,
    "CAN I", 20,
    "CAN YOU@", 21,
    "CERTAINLY", 22,
    "DEUTSCH", 23,
    "ESPANOL", 23,
    "FRANCIAS", 23,
    "HELLO", 24,
    "I REMIND YOU OF", 3,
    "I ARE", 26,
    "I'M", 26,
    "ITALIANO", 23,
    "MAYBE", 28,
    " MY ", 29,
    " NO ", 30,
    "PERHAPS", 28,
    "SORRY", 31,
    "WHAT ", 25,
    "WHEN ", 25,
    "WHY DON'T I", 32,
    "WHY CAN'T YOU@", 33,
    "YES", 22,
    "YOU@ WANT", 34,
    "YOU@ NEED", 34,
    " ARE ", 17,
    " I ", 27,
    "YOU@ ARE@ SAD", 35,
    "YOU'RE* SAD", 35,
    "YOU@ ARE@ UNHAPPY", 35,
    "YOU'RE* UNHAPPY", 35,
    "YOU@ ARE@ DEPRESSED", 35,
    "YOU'RE* DEPRESSED", 35,
    "YOU@ ARE@ SICK", 35,
    "YOU'RE* SICK", 35,
    "YOU@ ARE@ HAPPY", 36,
    "YOU'RE* HAPPY", 36,
    "YOU@ ARE@ ELATED", 36,
    "YOU'RE* ELATED", 36,
    "YOU@ ARE@ GLAD", 36,
    "YOU'RE* GLAD", 36,
    "YOU@ ARE@ BETTER", 36,
    "YOU'RE* BETTER", 36,
    "YOU@ FEEL YOU@", 37,
    "YOU@ THINK YOU@", 37,
    "YOU@ BELIEVE YOU@", 37,
    "YOU@ WISH YOU@", 37,
    " YOU@ ARE@", 38,
    "YOU'RE*", 38,
    "YOU@ CAN'T", 39,
    "YOU@ CANNOT", 39,
    "YOU@ DON'T", 40,
    "YOU@ FEEL", 41,
};
// clang-format on

inline constexpr std::size_t TableItemCount =
    sizeof builtInTableItems / sizeof builtInTableItems[0];

// The conjugation texts are the items before the first keyword, the first
// text that a number follows.
constexpr std::size_t conjugationTextsInList() {
    std::size_t item = 0;
    while (item + 1 < TableItemCount && builtInTableItems[item + 1].text != nullptr) ++item;
    return item;
}

// True when every item past the conjugation texts pairs a keyword with a
// reply group from 1 to 41.
constexpr bool keywordItemsArePairs(std::size_t first) {
    if ((TableItemCount - first) % 2 != 0) return false;
    for (std::size_t item = first; item < TableItemCount; item += 2) {
        const TableItem& number = builtInTableItems[item + 1];
        if (builtInTableItems[item].text == nullptr || number.text != nullptr) return false;
        if (number.number < 1 || number.number > 41) return false;
    }
    return true;
}

}  // namespace volmi
