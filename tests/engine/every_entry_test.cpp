// Every entry of the built-in tables is behaviour: one typed sentence per
// keyword, in which that keyword occurs alone (or with the entries it
// contains, which come later and lose to it), and the exact reply. The
// texts below are written out in full, not taken from the program's tables,
// so that a slip in any keyword, reply group or reply text shows here.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "conversation.h"

namespace volmi {
namespace {

using testing::Conversation;
using testing::seedGiving;

// One row of expectations. The assertions compare keyword, group and reply; entry is a label for
// the test name and the failure message, so keep it in step with the row by hand.
struct KeywordCase {
    int entry;
    const char* keyword;  // as the keyword table holds it, markers and blanks included
    int group;
    const char* typed;
    const char* reply;
};

// Group 31's reply is drawn: the keyword cases run on a seed whose first
// draw of 4 gives 1, the first apology.
const KeywordCase keywordCases[] = {
    {1, "COMPUTER", 1, "Computer.", "DO COMPUTERS WORRY YOU?"},
    {2, "MACHINE", 1, "A machine.", "DO COMPUTERS WORRY YOU?"},
    {3, " NAME ", 2, "A name.", "I AM NOT INTERESTED IN NAMES."},
    {4, "ALIKE", 3, "Alike.", "IN WHAT WAY?"},
    {5, " LIKE ", 3, "Like rain.", "IN WHAT WAY?"},
    {6, " SAME ", 3, "Same here.", "IN WHAT WAY?"},
    {7, "YOU@ REMEMBER", 4, "I remember the sea.", "DO YOU OFTEN THINK OF THE SEA?"},
    {8, "DO I REMEMBER", 5, "Do you remember the sea?", "DID YOU THINK I WOULD FORGET THE SEA?"},
    {9, "YOU@ DREAMED", 6, "I dreamed of the sea.", "REALLY,  OF THE SEA?"},
    {10, " DREAM ", 7, "A dream.", "WHAT DOES THAT DREAM SUGGEST TO YOU?"},
    {11, " IF ", 8, "If the sea rose.", "DO YOU THINK IT'S LIKELY THAT IF THE SEA ROSE?"},
    {12, "EVERYBODY", 9, "Everybody.", "REALLY, EVERYBODY?"},
    {13, "EVERYONE", 9, "Everyone.", "REALLY, EVERYONE?"},
    {14, "NOBODY", 9, "Nobody.", "REALLY, NOBODY?"},
    {15, "NO ONE", 9, "No one.", "REALLY, NO ONE?"},
    {16, "WAS YOU@", 10, "Was I at sea?", "WHAT IF YOU WERE AT SEA?"},
    {17, "YOU@ WAS", 11, "I was there.", "WERE YOU REALLY?"},
    {18, "WAS I", 12, "Were you at sea?", "WOULD YOU LIKE TO BELIEVE I WAS AT SEA?"},
    {19, "YOUR* MOTHER", 13, "My mother.", "TELL ME MORE ABOUT YOUR FAMILY."},
    {20, "YOUR* FATHER", 13, "My father.", "TELL ME MORE ABOUT YOUR FAMILY."},
    {21, "YOUR* SISTER", 13, "My sister.", "TELL ME MORE ABOUT YOUR FAMILY."},
    {22, "YOUR* BROTHER", 13, "My brother.", "TELL ME MORE ABOUT YOUR FAMILY."},
    {23, "YOUR* WIFE", 13, "My wife.", "TELL ME MORE ABOUT YOUR FAMILY."},
    {24, "YOUR* HUSBAND", 13, "My husband.", "TELL ME MORE ABOUT YOUR FAMILY."},
    {25, "YOUR* CHILDREN", 13, "My children.", "TELL ME MORE ABOUT YOUR FAMILY."},
    {26, "YOUR*", 14, "My boat sank at sea.", "YOUR BOAT SANK AT SEA."},
    {27, "ALWAYS", 15, "Always.", "CAN YOU THINK OF A SPECIFIC EXAMPLE?"},
    {28, "ARE I", 16, "Are you at sea?", "WHY ARE YOU INTERESTED IN WHETHER I AM AT SEA OR NOT?"},
    {29, "ARE@ YOU@", 18, "Am I at sea?", "DO YOU BELIEVE YOU ARE AT SEA?"},
    {30, " HOW ", 25, "How so?", "WHY DO YOU ASK?"},
    {31, "BECAUSE", 19, "Because.", "IS THAT THE REAL REASON"},
    {32, "CAN I", 20, "Can you swim?", "YOU BELIEVE I CAN SWIM, DON'T YOU?"},
    {33, "CAN YOU@", 21, "Can I swim?",
     "WHETHER OR NOT YOU CAN SWIM DEPENDS ON YOU MORE THAN ON ME."},
    {34, "CERTAINLY", 22, "Certainly.", "YOU SEEM QUITE POSITIVE."},
    {35, "DEUTSCH", 23, "Deutsch.", "I AM SORRY, I SPEAK ONLY ENGLISH."},
    {36, "ESPANOL", 23, "Espanol.", "I AM SORRY, I SPEAK ONLY ENGLISH."},
    {37, "FRANCIAS", 23, "Parlez-vous francias?", "I AM SORRY, I SPEAK ONLY ENGLISH."},
    {38, "HELLO", 24, "Hello.", "HOW DO YOU DO."},
    {39, "I REMIND YOU OF", 3, "You remind me of the sea.", "IN WHAT WAY?"},
    {40, "I ARE", 26, "You are kind.", "WHAT MAKES YOU THING I AM KIND?"},
    {41, "I'M", 26, "You're kind.", "WHAT MAKES YOU THING I AM KIND?"},
    {42, "ITALIANO", 23, "Italiano.", "I AM SORRY, I SPEAK ONLY ENGLISH."},
    {43, "MAYBE", 28, "Maybe.", "YOU DON'T SEEM QUITE CERTAIN."},
    {44, " MY ", 29, "Your boat sank.", "WHY ARE YOU CONCERNED OVER MY BOAT SANK?"},
    {45, " NO ", 30, "No.", "ARE YOU SAYING 'NO' JUST TO BE NEGATIVE?"},
    {46, "PERHAPS", 28, "Perhaps.", "YOU DON'T SEEM QUITE CERTAIN."},
    {47, "SORRY", 31, "Sorry.", "PLEASE DON'T APOLOGIZE."},
    {48, "WHAT ", 25, "What now?", "WHY DO YOU ASK?"},
    {49, "WHEN ", 25, "When is it?", "WHY DO YOU ASK?"},
    {50, "WHY DON'T I", 32, "Why don't you swim?", "DO YOU BELIEVE I DON'T SWIM?"},
    {51, "WHY CAN'T YOU@", 33, "Why can't I swim?", "DO YOU THINK YOU SHOULD BE ABLE TO SWIM?"},
    {52, "YES", 22, "Yes.", "YOU SEEM QUITE POSITIVE."},
    {53, "YOU@ WANT", 34, "I want a boat.", "WHAT WOULD IT MEAN TO YOU IF YOU GOT A BOAT?"},
    {54, "YOU@ NEED", 34, "I need a boat.", "WHAT WOULD IT MEAN TO YOU IF YOU GOT A BOAT?"},
    {55, " ARE ", 17, "They are kind.", "DID YOU THINK THEY MIGHT NOT BE KIND?"},
    {56, " I ", 27, "Look at you.", "WE WERE DISCUSSING YOU, NOT ME."},
    {57, "YOU@ ARE@ SAD", 35, "I am sad.", "I AM SORRY TO HEAR YOU ARE SAD."},
    {58, "YOU'RE* SAD", 35, "I'm sad.", "I AM SORRY TO HEAR YOU ARE SAD."},
    {59, "YOU@ ARE@ UNHAPPY", 35, "I am unhappy.", "I AM SORRY TO HEAR YOU ARE UNHAPPY."},
    {60, "YOU'RE* UNHAPPY", 35, "I'm unhappy.", "I AM SORRY TO HEAR YOU ARE UNHAPPY."},
    {61, "YOU@ ARE@ DEPRESSED", 35, "I am depressed.", "I AM SORRY TO HEAR YOU ARE DEPRESSED."},
    {62, "YOU'RE* DEPRESSED", 35, "I'm depressed.", "I AM SORRY TO HEAR YOU ARE DEPRESSED."},
    {63, "YOU@ ARE@ SICK", 35, "I am sick.", "I AM SORRY TO HEAR YOU ARE SICK."},
    {64, "YOU'RE* SICK", 35, "I'm sick.", "I AM SORRY TO HEAR YOU ARE SICK."},
    {65, "YOU@ ARE@ HAPPY", 36, "I am happy.", "HOW HAVE I HELPED YOU TO BE HAPPY?"},
    {66, "YOU'RE* HAPPY", 36, "I'm happy.", "HOW HAVE I HELPED YOU TO BE HAPPY?"},
    {67, "YOU@ ARE@ ELATED", 36, "I am elated.", "HOW HAVE I HELPED YOU TO BE ELATED?"},
    {68, "YOU'RE* ELATED", 36, "I'm elated.", "HOW HAVE I HELPED YOU TO BE ELATED?"},
    {69, "YOU@ ARE@ GLAD", 36, "I am glad.", "HOW HAVE I HELPED YOU TO BE GLAD?"},
    {70, "YOU'RE* GLAD", 36, "I'm glad.", "HOW HAVE I HELPED YOU TO BE GLAD?"},
    {71, "YOU@ ARE@ BETTER", 36, "I am better.", "HOW HAVE I HELPED YOU TO BE BETTER?"},
    {72, "YOU'RE* BETTER", 36, "I'm better.", "HOW HAVE I HELPED YOU TO BE BETTER?"},
    {73, "YOU@ FEEL YOU@", 37, "I feel I lost.", "DO YOU REALLY THINK SO?"},
    {74, "YOU@ THINK YOU@", 37, "I think I lost.", "DO YOU REALLY THINK SO?"},
    {75, "YOU@ BELIEVE YOU@", 37, "I believe I lost.", "DO YOU REALLY THINK SO?"},
    {76, "YOU@ WISH YOU@", 37, "I wish I lost.", "DO YOU REALLY THINK SO?"},
    {77, " YOU@ ARE@", 38, "I am at sea.", "IS IT BECAUSE YOU ARE AT SEA THAT YOU CAME TO ME?"},
    {78, "YOU'RE*", 38, "I'm at sea.", "IS IT BECAUSE YOU ARE AT SEA THAT YOU CAME TO ME?"},
    {79, "YOU@ CAN'T", 39, "I can't swim.", "HOW DO YOU KNOW YOU CAN'T SWIM?"},
    {80, "YOU@ CANNOT", 39, "I cannot swim.", "HOW DO YOU KNOW YOU CAN'T SWIM?"},
    {81, "YOU@ DON'T", 40, "I don't swim.", "DON'T YOU REALLY SWIM?"},
    {82, "YOU@ FEEL", 41, "I feel lost.", "TELL ME MORE ABOUT SUCH FEELINGS."},
};

// "Entry07_YOU_REMEMBER": the entry number and the keyword's letters.
std::string keywordCaseName(const ::testing::TestParamInfo<KeywordCase>& info) {
    // The zero keeps names of equal width, so that sorted test lists follow the entry numbers. The
    // number also keeps the names unique, which GoogleTest requires.
    std::string name = "Entry" + std::string(info.param.entry < 10 ? "0" : "") +
                       std::to_string(info.param.entry) + "_";
    for (const char* c = info.param.keyword; *c; ++c) {
        // The cast is needed because std::isalpha is undefined for a negative char value.
        if (std::isalpha(static_cast<unsigned char>(*c))) {
            name += *c;
        } else if (name.back() != '_') {
            // GoogleTest accepts only letters, digits and underscores here, so a run of other
            // characters becomes one underscore: "I'M" gives "Entry41_I_M". The prefix already
            // ends in an underscore, so a leading blank adds nothing, and name.back() never meets
            // an empty string.
            name += '_';
        }
    }
    // A keyword ending in a blank or a marker leaves one underscore too many: " NAME " first gives
    // "Entry03_NAME_" and ends as "Entry03_NAME".
    if (name.back() == '_') name.pop_back();
    return name;
}

// Shown for a failing case in place of the bytes of the struct.
void PrintTo(const KeywordCase& c, std::ostream* out) {
    *out << "entry " << c.entry << " '" << c.keyword << "'";
}

// Holds no state of its own. It ties KeywordCase to the TEST_P body and to the instantiation
// below, which find each other by this class name.
class EveryKeyword : public ::testing::TestWithParam<KeywordCase> {};

// Works in two steps: first it checks that the sentence is a fair example of its keyword, using
// the conjugated text, then it runs a whole turn and checks the match and the reply.
TEST_P(EveryKeyword, AloneGivesItsGroupsReply) {
    const KeywordCase& c = GetParam();
    // The sentence holds no keyword but this one and those it contains.
    const Text working = Conversation().conjugated(c.typed);
    // The blanks stand for the word borders around the keyword in the sentence. "WAS I" alone does
    // not contain " I ", but " WAS I " does, so entry 56 counts as contained in entry 18 and is
    // allowed in " WAS I AT SEA ".
    const std::string around = std::string(" ") + c.keyword + " ";
    for (const KeywordCase& other : keywordCases) {
        // The row's own keyword passes this too, since around contains it. A foreign keyword fails
        // here with both texts shown, which tells a badly chosen sentence from a wrong table
        // entry.
        if (working.find(other.keyword) != Text::npos) {
            EXPECT_NE(around.find(other.keyword), std::string::npos)
                << "'" << working << "' also holds '" << other.keyword << "'";
        }
    }

    // A fresh conversation, so that no earlier line, memory phrase or draw can influence the
    // reply.
    Conversation conversation(seedGiving(4, 1));
    const Text& reply = conversation.say(c.typed);
    // The reply alone would not tell entries of one group apart: entries 19 to 25 share one text,
    // and so do "YOU@ CAN'T" and "YOU@ CANNOT". The matched keyword shows which of them won, down
    // to its markers and blanks.
    EXPECT_EQ(conversation.turn.matchedKeyword, c.keyword);
    EXPECT_EQ(conversation.turn.replyGroup, c.group);
    EXPECT_EQ(reply, c.reply);
}

// ValuesIn makes one test per row, so a new row is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Table, EveryKeyword, ::testing::ValuesIn(keywordCases), keywordCaseName);

// One row per conjugation entry. The unnamed namespace keeps this type apart from the struct of
// the same name in the conjugation tests, which has other fields.
struct ConjugationCase {
    int entry;
    const char* typed;       // one word
    const char* conjugated;  // the working text it becomes, framing blanks included
};

// A marker protects a result from a later entry that would turn it back. Entry 4 makes "I" into
// "YOU@", because a plain "YOU" would become "I" again at entry 5. Entry 6 can give a plain "YOU"
// for "ME", since entry 5 has already passed by then. The pairs 7 and 8, 9 and 10, and 11 and 12
// follow the same pattern: the first result carries a marker, the second does not.
const ConjugationCase conjugationCases[] = {
    {1, "Mom.", " MOTHER "},       {2, "Dad.", " FATHER "},   {3, "Dreams.", " DREAM "},
    {4, "I.", " YOU@ "},           {5, "You.", " I "},        {6, "Me.", " YOU "},
    {7, "My.", " YOUR* "},         {8, "Your.", " MY "},      {9, "Myself.", " YOURSELF* "},
    {10, "Yourself.", " MYSELF "}, {11, "I'm.", " YOU'RE* "}, {12, "You're.", " I'M "},
    {13, "Am.", " ARE@ "},         {14, "Were.", " WAS "},
};

// GoogleTest finds this overload through the namespace of the argument type, so it has to stay in
// the same namespace as ConjugationCase.
void PrintTo(const ConjugationCase& c, std::ostream* out) {
    *out << "entry " << c.entry << " '" << c.typed << "'";
}

class EveryConjugation : public ::testing::TestWithParam<ConjugationCase> {};

// Stops after conjugation, so keyword matching and replies have no part in the result. The
// returned reference points into the temporary Conversation, which lives until the comparison is
// done; keeping the reference longer would need a copy.
TEST_P(EveryConjugation, TurnsItsWord) {
    EXPECT_EQ(Conversation().conjugated(GetParam().typed), GetParam().conjugated);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryConjugation, ::testing::ValuesIn(conjugationCases),
                         [](const ::testing::TestParamInfo<ConjugationCase>& info) {
                             // Same numbering as in keywordCaseName, but characters other than
                             // letters are dropped instead of replaced: "You're." gives
                             // "Entry12_Youre".
                             std::string name = "Entry" +
                                                std::string(info.param.entry < 10 ? "0" : "") +
                                                std::to_string(info.param.entry) + "_";
                             for (const char* c = info.param.typed; *c; ++c) {
                                 if (std::isalpha(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

// The replies chosen by a draw, each reached through a seed whose draws give
// its number.
struct DrawnCase {
    // Used unchanged as the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Earlier lines prepare the state. "My dog is sick." fills the memory without spending a draw,
    // so the listed draws all belong to "It rains.".
    std::vector<const char*> typed;  // the last line's reply is checked
    // For example {5, 4, 3, 1} asks for a 4 from a draw of 5, then a 1 from a draw of 3. The order
    // must be the one in which the turn draws.
    std::vector<int> draws;          // pairs: the size of a draw, the choice it must give
    const char* reply;
};

// clang-format off
const DrawnCase drawnCases[] = {
    {"Apology1", {"Sorry."}, {4, 1}, "PLEASE DON'T APOLOGIZE."},
    {"Apology2", {"Sorry."}, {4, 2}, "APOLOGIES ARE NOT NECESSARY."},
    {"Apology3", {"Sorry."}, {4, 3}, "WHAT FEELINGS DO YOU HAVE WHEN YOU APOLOGIZE?"},
    {"Apology4", {"Sorry."}, {4, 4}, "YOU NEED'NT FEEL THAT YOU HAVE TO APOLOGIZE."},
    {"Generic1", {"It rains."}, {4, 1}, "I AM NOT SURE I UNDERSTAND YOU FULLY."},
    {"Generic2", {"It rains."}, {4, 2}, "PLEASE GO ON."},
    {"Generic3", {"It rains."}, {4, 3}, "WHAT DOES THAT SUGGEST TO YOU?"},
    {"Generic4", {"It rains."}, {4, 4}, "DO YOU FEEL STRONGLY ABOUT DISCUSSING SUCH THINGS?"},
    {"Memory1", {"My dog is sick.", "It rains."}, {5, 4, 3, 1}, "LET'S DISCUSS FURTHER WHY YOUR DOG IS SICK."},
    {"Memory2", {"My dog is sick.", "It rains."}, {5, 5, 3, 2}, "EARLIER YOU SAID YOUR DOG IS SICK."},
    {"Memory3",
     {"My dog is sick.", "It rains."},
     {5, 4, 3, 3},
     "DOES THAT HAVE ANYTHING TO DO WITH THE FACT THAT YOUR DOG IS SICK?"},
    // A draw of 1 to 3 from 5 passes the memory by for a generic reply.
    {"MemoryPassedBy", {"My dog is sick.", "It rains."}, {5, 3, 4, 2}, "PLEASE GO ON."},
};
// clang-format on

// The first seed from 1 on whose draws give the wanted choices.
unsigned seedFor(const std::vector<int>& draws) {
    // The search has no upper limit, so each wanted choice must lie between 1 and the size of its
    // draw; otherwise the loop never returns. An empty list is met by seed 1 at once.
    for (unsigned seed = 1;; ++seed) {
        // A new source for each seed, because the sequence has to be tested from its first draw.
        RandomSource random;
        seedRandomWith(random, seed);
        bool all = true;
        // Walks the pairs and stops at the first choice that differs. With {5, 3, 4, 2} the pass
        // at i = 0 wants 3 from a draw of 5, and the pass at i = 2 wants 2 from a draw of 4.
        // Writing i + 1 < size() avoids the unsigned wrap that size() - 1 would give on an empty
        // list.
        for (std::size_t i = 0; all && i + 1 < draws.size(); i += 2)
            all = drawChoice(random, draws[i]) == draws[i + 1];
        if (all) return seed;
    }
}

// The case name is enough to find the row, and it spares the output a dump of the vectors.
void PrintTo(const DrawnCase& c, std::ostream* out) { *out << c.name; }

class DrawnReply : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnReply, IsTheTextOfItsNumber) {
    const DrawnCase& c = GetParam();
    // Conversation seeds its source with the same call as seedFor, after loading the tables, so
    // its first draws repeat the ones that were searched for. This holds as long as the turns draw
    // in the listed order and sizes.
    Conversation conversation(seedFor(c.draws));
    Text reply;
    // Each turn overwrites reply, which leaves the last line's text for the check. All lines go to
    // one conversation, since the memory must survive from one turn to the next.
    for (const char* typed : c.typed) reply = conversation.say(typed);
    EXPECT_EQ(reply, c.reply);
}

INSTANTIATE_TEST_SUITE_P(Table, DrawnReply, ::testing::ValuesIn(drawnCases),
                         [](const ::testing::TestParamInfo<DrawnCase>& info) {
                             // The names in the table are already valid test names, so nothing has
                             // to be filtered.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace volmi
