#pragma once

namespace volmi {

// The colour table slots by the role of the text written in them.
constexpr int HeadingSlot = 9;        // the instructions heading
constexpr int UserTextSlot = 10;      // what the user types
constexpr int FrameSlot = 12;         // the title box frame and the instructions rules
constexpr int TitleSlot = 13;         // the title text and credits inside the box
constexpr int ProgramVoiceSlot = 14;  // the program's own words

}  // namespace volmi
