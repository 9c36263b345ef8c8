// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace sumlet::shell {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;

  bool operator==(const ScreenPoint&) const = default;
};

// The window has no native frame: only its own title bar can drag it, so a window whose title bar is on no
// monitor cannot be fetched back. Where `window` goes so that it can: its own position when enough of the title
// bar lies on one of `monitors` (their work areas), else onto the nearest monitor, moved in as little as needed
// to show it whole (or its top left corner, when it is larger than the monitor). Its own position when there are
// no monitors.
ScreenPoint reachable_position(const ScreenRect& window, const std::vector<ScreenRect>& monitors);

}  // namespace sumlet::shell
