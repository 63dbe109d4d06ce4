/*
 * Checks small pieces of start-up and shutdown against a fake shell: the farewell's list of steps,
 * the tick wait, the greeting's colour index and the splash callback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FileScratch.h"
#include "TestShell.h"
#include "app/FarewellSteps.h"
#include "app/Greeting.h"
#include "app/Lifecycle.h"
#include "app/TickWait.h"

namespace rxm {
namespace {

using test::TestShell;

TEST(FarewellSteps, OneStepPer32PixelsAndTwoMore) {
  const struct {
    int full;
    // Whole 32-pixel parts of the width plus two: 298 / 32 is 9, which makes 11 steps.
    std::size_t steps;
  } cases[] = {{0, 2}, {1, 2}, {31, 2}, {32, 3}, {298, 11}, {320, 12}, {356, 13}};
  for (const auto& c : cases) EXPECT_EQ(FarewellSteps(32, c.full).size(), c.steps) << c.full;
}

TEST(FarewellSteps, PenFollowsTheWrittenEdgeAndEndsBesideTheText) {
  const std::vector<FarewellStep> steps = FarewellSteps(32, 298);
  ASSERT_EQ(steps.size(), 11u);
  // The last step is left out because its pen is placed by the text's width, not by the 32-pixel
  // grid: 334 instead of 352.
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    EXPECT_EQ(steps[i].labelWidth, static_cast<int>(32 * i));
    EXPECT_EQ(steps[i].penLeft, 32 + static_cast<int>(32 * i));
  }
  EXPECT_EQ(steps.back().labelWidth, 320);
  EXPECT_EQ(steps.back().penLeft, 32 + 298 + 4) << "the whole text shown, the pen 4 pixels to its right";
}

TEST(TickWait, WaitsUntilTheTicksHavePassedAcrossTheCountersWrap) {
  for (std::uint32_t start : {0u, 1000u, 0xFFFFFF00u}) {
    TestShell shell;
    shell.ticks = start;
    int polls = 0;
    WaitTicks(shell, 55, [&] {
      ++polls;
      // The fake clock moves on only here, 5 ticks a poll, so 55 ticks take 11 polls.
      shell.ticks += 5;
    });
    EXPECT_EQ(polls, 11) << start;
    EXPECT_EQ(shell.ticks - start, 55u);
  }
}

TEST(Greeting, ColourFollowsTheDisplaysDepth) {
  EXPECT_EQ(GreetingColorIndex(true), 6);   // dark cyan
  EXPECT_EQ(GreetingColorIndex(false), 8);  // pale green
}

TEST(StartUp, SplashOnlyForTheFirstInstance) {
  for (bool first : {true, false}) {
    // A fresh folder keeps the second start from finding files of the first.
    test::ScratchDir dir;
    TestShell shell;
    test::TestEditor ed(shell);
    StartupEnvironment env;
    env.configDir = dir.path();
    env.isFirstInstance = first;
    int splashes = 0;
    env.showSplash = [&] { ++splashes; };
    ASSERT_TRUE(StartUp(ed, env));
    EXPECT_EQ(splashes, first ? 1 : 0);
  }
}

}  // namespace
}  // namespace rxm
