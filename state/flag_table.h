// Every flag index the game uses, with its meaning. Rules cite flags by these indices.
#pragma once

namespace tobira {

// One row of the table that FlagMeaning searches. It describes a flag and holds no state; the
// values themselves live in the managers' vectors.
struct FlagInfo {
  int index;
  // Must point to text that lives as long as the program, such as a literal, because FlagMeaning
  // returns a view of it without copying.
  const char* meaning;
};

// Items: flag N held, 10+N selected, 20+N used up (N = 1..10).
inline constexpr int kHeld = 0;
// Item 3 uses flags 3, 13 and 23. The three ranges touch without overlapping only because N stops
// at 10: an item 11 would be held in flag 11, which already means that item 1 is selected.
inline constexpr int kSelected = 10;
inline constexpr int kUsedUp = 20;

// Row order is free, but an index may appear once: on a duplicate, FlagMeaning returns the first
// row and the second is never seen. Indices have to stay below kFlagCount, since reads and writes
// beyond it are refused. A gap such as 31 to 77 marks flags without a meaning here; they still
// exist in the array and can be set.
inline constexpr FlagInfo kFlagTable[] = {
    {0, "no internet connection"},
    {1, "item 1 held"}, {2, "item 2 held"}, {3, "item 3 held"}, {4, "item 4 held"}, {5, "item 5 held"},
    {6, "item 6 held"}, {7, "item 7 held"}, {8, "item 8 held"}, {9, "item 9 held"}, {10, "item 10 held"},
    {11, "item 1 selected"}, {12, "item 2 selected"}, {13, "item 3 selected"}, {14, "item 4 selected"},
    {15, "item 5 selected"}, {16, "item 6 selected"}, {17, "item 7 selected"}, {18, "item 8 selected"},
    {19, "item 9 selected"}, {20, "item 10 selected"},
    {21, "item 1 used up"}, {22, "item 2 used up"}, {23, "item 3 used up"}, {24, "item 4 used up"},
    {25, "item 5 used up"}, {26, "item 6 used up"}, {27, "item 7 used up"}, {28, "item 8 used up"},
    {29, "item 9 used up"}, {30, "item 10 used up"},
    {78, "item 1 taken"},
    {79, "item 1 taken in its second form"},
    {80, "item 1 taken in its third form"},
    {81, "item 2 taken"},
    {82, "item 2 changed by item 5 (first change)"},
    {83, "item 3 taken"},
    {84, "first part of item 4 taken"},
    {85, "second part of item 4 taken (also item 5 taken again)"},
    {86, "item 5 taken"},
    {87, "item 6 taken"},
    {88, "item 7 taken"},
    {89, "item 7 taken in its second form"},
    {90, "item 8 taken"},
    {91, "item 9 taken"},
    {92, "item 9 taken in its second form"},
    {93, "item 10 taken"},
    {94, "item 10 taken in its second form"},
    {104, "item 2 changed by item 5 (second change)"},
    {105, "tested by the third use of item 9; set by no rule"},
    {106, "item 4 used"},
    {107, "item 4 complete (both parts taken)"},
    {108, "item 9 used at its first place"},
    {109, "stage 63 reached through the passage rule"},
    {110, "item 1 used in its first form"},
    {111, "stage 31 reached through the passage rule"},
    {112, "item 9 used at its second place"},
    {114, "item 6 used after the stage-31 passage"},
    {115, "item 1 used in its second form"},
    {118, "item 7 used at its first place"},
    {119, "item 7 used at its second place"},
    {120, "item 8 used"},
    {121, "item 9 used at its third place"},
    {122, "item 10 used at its first place"},
    {123, "item 10 used at its second place"},
    {124, "box sequence played"},
    {125, "tested by the box lever; set by no rule"},
    {147, "story window closed at least once"},
    {148, "how-to-play window closed at least once"},
    {149, "music off"},
    {150, "video ad started"},
};

}  // namespace tobira
