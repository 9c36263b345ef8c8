// SPDX-License-Identifier: MIT
#include "shell/window/window_placement.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace sumlet::shell {
namespace {

// Two monitors side by side, the right one lower and smaller: 1920 × 1080 at the origin, 1280 × 1024 at (1920, 200).
const std::vector<ScreenRect> kMonitors = {{0, 0, 1920, 1080}, {1920, 200, 1280, 1024}};
constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

TEST(WindowPlacement, AWindowWhoseTitleBarCanBeReachedStays) {
  const ScreenRect windows[] = {
      {100, 120, 300, 250},    // wholly on the first monitor
      {1800, 300, 300, 250},   // across both
      {-200, 500, 300, 250},   // partly off the left edge, 100 pixels of title bar left
      {1000, 1000, 300, 250},  // the bottom hangs off, the title bar shows
      {2500, 1190, 300, 250},  // on the second monitor, below the first one's bottom
  };
  for (const ScreenRect& w : windows) {
    EXPECT_EQ(reachable_position(w, kMonitors), (ScreenPoint{w.x, w.y})) << w.x << "," << w.y;
  }
}

TEST(WindowPlacement, AWindowOutOfReachMovesOntoTheNearestMonitor) {
  struct Case {
    const char* name;
    ScreenRect window;
    ScreenPoint expected;
  };
  const Case cases[] = {
      {"a monitor unplugged on the right", {4000, 300, 300, 250}, {2900, 300}},
      {"far left", {-5000, 400, 300, 250}, {0, 400}},
      {"above the top", {500, -40, 300, 250}, {500, 0}},
      {"title bar below the first monitor's bottom", {300, 1070, 300, 250}, {300, 830}},
      {"under the second monitor's top gap", {2000, 20, 300, 250}, {2000, 200}},
      {"only 40 pixels of title bar showing", {-260, 100, 300, 250}, {0, 100}},
      {"larger than any monitor", {-100, -100, 4000, 3000}, {0, 0}},
      {"far below both, nearer the second", {2600, 9000, 300, 250}, {2600, 974}},
      // Saved positions and sizes near the limits of int: their sums pass it.
      {"at the largest position", {kMost, kMost, 300, 250}, {2900, 974}},
      {"at the smallest position", {kLeast, kLeast, 300, 250}, {0, 0}},
      {"of the largest size", {kMost, 100, kMost, kMost}, {1920, 200}},
      {"far left and of the largest size", {kLeast, 100, kMost, 250}, {0, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(reachable_position(c.window, kMonitors), c.expected) << c.name;
}

TEST(WindowPlacement, WithoutMonitorsNothingMoves) {
  EXPECT_EQ(reachable_position({-5000, -5000, 300, 250}, {}), (ScreenPoint{-5000, -5000}));
}

}  // namespace
}  // namespace sumlet::shell
