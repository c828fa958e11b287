// A taken snapshot puts back only values the room can show: anything else is logged with
// its key and left at the room's own start, and the snapshot is dropped either way.
#include <gtest/gtest.h>

#include "host/log.h"
#include "host/store.h"
#include "state/resume_snapshot.h"

namespace tobira::testing {
namespace {

TEST(ResumeSnapshot, ATakenSnapshotPutsBackOnlyWhatTheRoomCanShow) {
  struct Case {
    int stage, closeup, selected;
    RoomPlace expected;
    const char* logged;  // the key named on the log, or nullptr
  };
  const Case cases[] = {
      {40, 7, 5, {40, 7, 5}, nullptr},
      {125, 40, 10, {125, 40, 10}, nullptr},
      {1, -1, 0, {1, -1, 0}, nullptr},
      {0, -1, 0, {1, -1, 0}, kResumeStageKey},
      {126, 3, 2, {1, 3, 2}, kResumeStageKey},
      {12, 41, 2, {12, -1, 2}, kResumeCloseupKey},
      {12, -2, 2, {12, -1, 2}, kResumeCloseupKey},
      {12, 3, 11, {12, 3, 0}, kResumeSelectedKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.closeup) + " " + std::to_string(c.selected));
    host::MemoryStore store;
    host::ErrorLog log;
    log.set_echo(false);
    store.SetInt(kResumeStateKey, 2);
    store.SetInt(kResumeStageKey, c.stage);
    store.SetInt(kResumeCloseupKey, c.closeup);
    store.SetInt(kResumeSelectedKey, c.selected);
    RoomPlace place;
    ASSERT_TRUE(PlaceTakenSnapshot(store, log, place));
    EXPECT_EQ(place.stage, c.expected.stage);
    EXPECT_EQ(place.closeup, c.expected.closeup);
    EXPECT_EQ(place.selected, c.expected.selected);
    if (c.logged) {
      ASSERT_EQ(log.lines().size(), 1U);
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_FALSE(ResumeOffered(store));
  }
}

TEST(ResumeSnapshot, OnlyATakenSnapshotIsPutInPlaceAndAStoreWithoutOneGainsNoKey) {
  host::ErrorLog log;
  RoomPlace place;
  for (int state : {0, 1}) {
    host::MemoryStore store;
    if (state) store.SetInt(kResumeStateKey, state);
    EXPECT_FALSE(PlaceTakenSnapshot(store, log, place));
    EXPECT_EQ(ResumeOffered(store), state == 1);
  }
  host::MemoryStore untouched;
  DropResumeSnapshot(untouched);
  EXPECT_TRUE(untouched.values().empty());
}

}  // namespace
}  // namespace tobira::testing
