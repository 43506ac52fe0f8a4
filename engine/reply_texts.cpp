/*
 * Holds the wording of the replies as constant data; the choosing and joining happen elsewhere.
 * composeReply takes the row at group - 1 and lets its form decide which pieces go between prefix
 * and suffix, so the order of the rows is part of the rules. The fallback, empty-line, repeat and
 * greeting texts stand outside that table.
 */
#include "engine/reply_texts.h"

namespace volmi {
namespace {

// The suffix stays empty because composeReply copies only the prefix for this form.
constexpr ReplyRow fixed(std::string_view reply) { return {ReplyForm::Fixed, reply, "", false}; }
// With the rest phrase " RICH", group 10 gives "WHAT IF YOU WERE RICH?". Row 14 is written out
// because this helper always sets keepsMemory to false.
constexpr ReplyRow echo(std::string_view prefix, std::string_view suffix) {
    return {ReplyForm::EchoRest, prefix, suffix, false};
}

// Group 1's reply, which also answers a group outside the table.
constexpr std::string_view ComputersReply = "DO COMPUTERS WORRY YOU?";

}  // namespace

// Blanks inside these texts are deliberate: a prefix ends with a blank only
// where its rest phrase starts straight with a word, and a few suffixes
// bring their own leading blank.
const ReplyRow replyRows[ReplyGroupCount] = {
    /*  1 */ fixed(ComputersReply),
    /*  2 */ fixed("I AM NOT INTERESTED IN NAMES."),
    /*  3 */ fixed("IN WHAT WAY?"),
    /*  4 */ echo("DO YOU OFTEN THINK OF", "?"),
    /*  5 */ echo("DID YOU THINK I WOULD FORGET", "?"),
    /*  6 */ echo("REALLY, ", "?"),
    /*  7 */ fixed("WHAT DOES THAT DREAM SUGGEST TO YOU?"),
    /*  8 */ echo("DO YOU THINK IT'S LIKELY THAT IF ", "?"),
    /*  9 */ {ReplyForm::EchoKeyword, "REALLY, ", "?", false},
    /* 10 */ echo("WHAT IF YOU WERE", "?"),
    /* 11 */ fixed("WERE YOU REALLY?"),
    /* 12 */ echo("WOULD YOU LIKE TO BELIEVE I WAS", "?"),
    /* 13 */ fixed("TELL ME MORE ABOUT YOUR FAMILY."),
    /* 14 */ {ReplyForm::EchoRest, "YOUR", ".", true},
    /* 15 */ fixed("CAN YOU THINK OF A SPECIFIC EXAMPLE?"),
    /* 16 */ echo("WHY ARE YOU INTERESTED IN WHETHER I AM", " OR NOT?"),
    /* 17 */ echo("DID YOU THINK THEY MIGHT NOT BE ", "?"),
    /* 18 */ echo("DO YOU BELIEVE YOU ARE", "?"),
    /* 19 */ fixed("IS THAT THE REAL REASON"),
    /* 20 */ echo("YOU BELIEVE I CAN", ", DON'T YOU?"),
    /* 21 */ echo("WHETHER OR NOT YOU CAN", " DEPENDS ON YOU MORE THAN ON ME."),
    /* 22 */ fixed("YOU SEEM QUITE POSITIVE."),
    /* 23 */ fixed("I AM SORRY, I SPEAK ONLY ENGLISH."),
    /* 24 */ fixed("HOW DO YOU DO."),
    /* 25 */ fixed("WHY DO YOU ASK?"),
    /* 26 */ echo("WHAT MAKES YOU THING I AM", "?"),
    /* 27 */ fixed("WE WERE DISCUSSING YOU, NOT ME."),
    /* 28 */ fixed("YOU DON'T SEEM QUITE CERTAIN."),
    /* 29 */ echo("WHY ARE YOU CONCERNED OVER MY ", "?"),
    /* 30 */ fixed("ARE YOU SAYING 'NO' JUST TO BE NEGATIVE?"),
    /* 31 */ {ReplyForm::RandomApology, "", "", false},
    /* 32 */ echo("DO YOU BELIEVE I DON'T", "?"),
    /* 33 */ echo("DO YOU THINK YOU SHOULD BE ABLE TO", "?"),
    /* 34 */ echo("WHAT WOULD IT MEAN TO YOU IF YOU GOT", "?"),
    /* 35 */ {ReplyForm::EchoFeeling, "I AM SORRY TO HEAR YOU ARE", ".", false},
    /* 36 */ {ReplyForm::EchoFeeling, "HOW HAVE I HELPED YOU TO BE", "?", false},
    /* 37 */ fixed("DO YOU REALLY THINK SO?"),
    /* 38 */ echo("IS IT BECAUSE YOU ARE", " THAT YOU CAME TO ME?"),
    /* 39 */ echo("HOW DO YOU KNOW YOU CAN'T", "?"),
    /* 40 */ echo("DON'T YOU REALLY", "?"),
    /* 41 */ fixed("TELL ME MORE ABOUT SUCH FEELINGS."),
};

// composeReply returns this before indexing replyRows when the group is below 1 or above 41.
const std::string_view unknownGroupReply = ComputersReply;

// The size must match the 4 that composeReply passes to drawChoice: u = 0.6 gives 1 + 2 = 3, hence
// index 2.
const std::string_view apologyReplies[4] = {
    "PLEASE DON'T APOLOGIZE.",
    "APOLOGIES ARE NOT NECESSARY.",
    "WHAT FEELINGS DO YOU HAVE WHEN YOU APOLOGIZE?",
    "YOU NEED'NT FEEL THAT YOU HAVE TO APOLOGIZE.",
};

// The phrase comes from group 14, the one row that keeps memory, which is why each prefix ends in
// YOUR.
const MemoryReply memoryReplies[3] = {
    {"LET'S DISCUSS FURTHER WHY YOUR", "."},
    {"EARLIER YOU SAID YOUR", "."},
    {"DOES THAT HAVE ANYTHING TO DO WITH THE FACT THAT YOUR", "?"},
};

// These need no memory phrase, so they also fit a conversation that has none yet.
const std::string_view genericReplies[4] = {
    "I AM NOT SURE I UNDERSTAND YOU FULLY.",
    "PLEASE GO ON.",
    "WHAT DOES THAT SUGGEST TO YOU?",
    "DO YOU FEEL STRONGLY ABOUT DISCUSSING SUCH THINGS?",
};

// takeTypedLine sets the turn flag along with this reply, so composeReply returns early and leaves
// it in place.
const std::string_view emptyLineReply = "DO YOU HAVE A PROBLEM?";
// A repeat leaves lastInput as it was, so typing the line a third time brings this reply again.
const std::string_view repeatReply = "PLEASE DON'T REPEAT YOURSELF!";
const GreetingReply greetingReply = {"HELLO ", ".  WHAT CAN I HELP YOU WITH TODAY?"};

}  // namespace volmi
