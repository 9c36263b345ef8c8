// SPDX-License-Identifier: MIT
#include "window/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sumlet::shell {
namespace {

// The page's title bar, in logical pixels, and how much of its width must show for a pointer to take hold.
constexpr int kTitleHeight = 28;
constexpr int kGrabWidth = 64;

bool title_bar_on(const ScreenRect& window, const ScreenRect& monitor) {
  const int left = std::max(window.x, monitor.x);
  const int right = std::min(window.x + window.width, monitor.x + monitor.width);
  return window.y >= monitor.y && window.y + kTitleHeight <= monitor.y + monitor.height &&
         right - left >= std::min(kGrabWidth, window.width);
}

// Squared distance between the rectangles; 0 when they meet.
std::int64_t distance(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t dx = std::max({b.x - (a.x + a.width), a.x - (b.x + b.width), 0});
  const std::int64_t dy = std::max({b.y - (a.y + a.height), a.y - (b.y + b.height), 0});
  return dx * dx + dy * dy;
}

std::int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const std::int64_t height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

// Keeps [start, start + length) inside [low, low + room) when it fits, else starts it at low.
int clamp_into(int start, int length, int low, int room) { return std::max(low, std::min(start, low + room - length)); }

}  // namespace

ScreenPoint reachable_position(const ScreenRect& window, const std::vector<ScreenRect>& monitors) {
  const ScreenRect* nearest = nullptr;
  std::int64_t nearest_distance = std::numeric_limits<std::int64_t>::max();
  std::int64_t nearest_overlap = -1;
  for (const ScreenRect& monitor : monitors) {
    if (title_bar_on(window, monitor)) return {window.x, window.y};
    const std::int64_t d = distance(window, monitor);
    const std::int64_t o = overlap(window, monitor);
    if (d < nearest_distance || (d == nearest_distance && o > nearest_overlap)) {
      nearest = &monitor;
      nearest_distance = d;
      nearest_overlap = o;
    }
  }
  if (nearest == nullptr) return {window.x, window.y};
  return {clamp_into(window.x, window.width, nearest->x, nearest->width),
          clamp_into(window.y, window.height, nearest->y, nearest->height)};
}

}  // namespace sumlet::shell
