/*
 * Feeds a LineEditor one key at a time and checks the line, the cursor and the outcome that apply
 * gives back. Small helpers build character, control and special keys, and a whole string is typed
 * as a run of character keys. Each test makes its own LineHistory and editors on it, so nothing
 * carries over between tests. Up and Down walk through what was added to that history.
 */
#include "presentation/line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace volmi {
namespace {

using Outcome = LineEditor::Outcome;

Key ch(char c) { return {Key::Kind::Character, static_cast<unsigned char>(c)}; }
Key ctrl(unsigned char c) { return {Key::Kind::Control, c}; }
Key sp(unsigned char code) { return {Key::Kind::Special, code}; }

// ASSERT_EQ leaves only this function, so after a refused character the calling test goes on with
// a shorter line.
void type(LineEditor& editor, const std::string& text) {
    for (char c : text) ASSERT_EQ(editor.apply(ch(c)), Outcome::Editing);
}

TEST(LineEditorTest, EditsWithBackspaceArrowsHomeEndAndDelete) {
    LineHistory history;
    LineEditor editor(history);
    type(editor, "abcd");
    editor.apply(ctrl(0x7F));  // Backspace: "abc"
    // Two steps left take the cursor from 3 to 1, so X goes in after the a, and Delete takes the b
    // now at the cursor.
    editor.apply(sp(scan::Left));
    editor.apply(sp(scan::Left));
    type(editor, "X");               // "aXbc"
    editor.apply(sp(scan::Delete));  // "aXc"
    editor.apply(sp(scan::Home));
    editor.apply(ctrl(0x08));  // Backspace at the start: nothing
    type(editor, "<");
    editor.apply(sp(scan::End));
    editor.apply(sp(scan::Right));  // past the end: nothing
    type(editor, ">");
    EXPECT_EQ(editor.line(), "<aXc>");
    EXPECT_EQ(editor.cursor(), 5u);
    EXPECT_EQ(editor.apply(ctrl('\r')), Outcome::Done);
    EXPECT_EQ(editor.line(), "<aXc>");
}

TEST(LineEditorTest, RefusesThe256thCharacter) {
    LineHistory history;
    LineEditor editor(history);
    type(editor, std::string(255, 'x'));
    EXPECT_EQ(editor.apply(ch('y')), Outcome::Beep);
    EXPECT_EQ(editor.line(), std::string(255, 'x'));
    editor.apply(sp(scan::Home));
    EXPECT_EQ(editor.apply(ch('y')), Outcome::Beep);  // inserting is refused too
    EXPECT_EQ(editor.line(), std::string(255, 'x'));
}

TEST(LineEditorTest, CtrlUErasesTheLine) {
    LineHistory history;
    LineEditor editor(history);
    type(editor, "hello");
    editor.apply(ctrl(0x15));
    EXPECT_EQ(editor.line(), "");
    EXPECT_EQ(editor.cursor(), 0u);
}

TEST(LineEditorTest, RefusesOtherControlAndSpecialKeys) {
    LineHistory history;
    LineEditor editor(history);
    type(editor, "ab");
    // Ctrl+D is refused here because the line holds "ab"; on an empty line it ends the input.
    for (const Key& key : {ctrl(0x01), ctrl(0x09), ctrl(27), sp(scan::F1), sp(scan::Insert),
                           Key{Key::Kind::Refused, 0}, ctrl(0x04)}) {
        EXPECT_EQ(editor.apply(key), Outcome::Beep);
    }
    EXPECT_EQ(editor.line(), "ab");
}

TEST(LineEditorTest, EndsOnEnterBreakAndCtrlDOnAnEmptyLine) {
    LineHistory history;
    EXPECT_EQ(LineEditor(history).apply(ctrl('\n')), Outcome::Done);
    EXPECT_EQ(LineEditor(history).apply(ctrl(0x03)), Outcome::Break);
    EXPECT_EQ(LineEditor(history).apply(ctrl(0x04)), Outcome::EndOfInput);
}

TEST(LineEditorTest, UpAndDownRecallTheLinesOfThisRun) {
    LineHistory history;
    history.add("first");
    history.add("");  // empty lines are not kept
    history.add("second");
    LineEditor editor(history);
    type(editor, "draft");
    editor.apply(sp(scan::Up));
    EXPECT_EQ(editor.line(), "second");
    EXPECT_EQ(editor.cursor(), 6u);
    editor.apply(sp(scan::Up));
    EXPECT_EQ(editor.line(), "first");
    EXPECT_EQ(editor.apply(sp(scan::Up)), Outcome::Beep);
    // From "first" one Down reaches "second" and the next brings back the unfinished "draft",
    // which the recall had set aside.
    editor.apply(sp(scan::Down));
    editor.apply(sp(scan::Down));
    EXPECT_EQ(editor.line(), "draft");
    EXPECT_EQ(editor.apply(sp(scan::Down)), Outcome::Beep);
}

// The last 500 lines are kept, the oldest going first; a repeat of the line
// before is kept once.
TEST(LineEditorTest, TheHistoryKeepsTheLast500LinesAndARepeatOnce) {
    LineHistory history;
    // Each line is added twice but kept once, so 1200 entries compete for 500 places and 701 to
    // 1200 remain, oldest at index 0.
    for (int i = 1; i <= 1200; ++i) {
        history.add("line " + std::to_string(i));
        history.add("line " + std::to_string(i));
    }
    ASSERT_EQ(history.size(), LineHistory::HistoryLimit);
    EXPECT_EQ(history.at(0), "line 701");
    EXPECT_EQ(history.at(499), "line 1200");
    LineEditor editor(history);
    editor.apply(sp(scan::Up));
    EXPECT_EQ(editor.line(), "line 1200");
    editor.apply(sp(scan::Up));
    EXPECT_EQ(editor.line(), "line 1199");
    for (int i = 0; i < 498; ++i) editor.apply(sp(scan::Up));
    EXPECT_EQ(editor.line(), "line 701");
    EXPECT_EQ(editor.apply(sp(scan::Up)), Outcome::Beep);
}

}  // namespace
}  // namespace volmi
