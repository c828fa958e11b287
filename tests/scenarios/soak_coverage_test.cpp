// The soak's seeds together reach the whole game: every stage shown, both endings reached by
// play. Runs after the seeds (ctest orders it so) and reads what each of them reached.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/scenarios/soak_coverage.h"

namespace tobira::testing {
namespace {

TEST(SoakCoverage, TheSeedsTogetherShowEveryStageAndReachBothEndings) {
  SoakCoverage all;
  for (unsigned seed : kSoakSeeds) {
    const auto c = SoakCoverage::Load(seed);
    ASSERT_TRUE(c) << "soak seed " << seed << " left no coverage in " << SoakCoverage::File(seed)
                   << " (run it first: ctest -R Soak)";
    all.Merge(*c);
  }
  std::cout << "soak seeds together reached " << all.Summary() << "\n";
  if (all.steps < kCiSoakSteps)
    GTEST_SKIP() << "the seeds played " << all.steps << " steps each, fewer than the " << kCiSoakSteps
                 << " that reach the whole game";
  EXPECT_TRUE(all.MissingStages().empty()) << "stages never shown: " << ::testing::PrintToString(all.MissingStages());
  EXPECT_TRUE(all.MissingEndings().empty())
      << "endings never reached by play: " << ::testing::PrintToString(all.MissingEndings());
}

}  // namespace
}  // namespace tobira::testing
