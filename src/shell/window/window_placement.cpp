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

// Sums of saved positions and sizes may pass the range of int (a position near its limit): every edge is
// computed in 64 bits, where the sum of two ints always fits.
std::int64_t right_of(const ScreenRect& r) { return std::int64_t{r.x} + r.width; }
std::int64_t bottom_of(const ScreenRect& r) { return std::int64_t{r.y} + r.height; }

bool title_bar_on(const ScreenRect& window, const ScreenRect& monitor) {
  const std::int64_t left = std::max(window.x, monitor.x);
  const std::int64_t right = std::min(right_of(window), right_of(monitor));
  return window.y >= monitor.y && std::int64_t{window.y} + kTitleHeight <= bottom_of(monitor) &&
         right - left >= std::min(kGrabWidth, window.width);
}

// Squared distance between the rectangles; 0 when they meet. Each gap is capped far beyond any screen, so that
// its square fits.
std::int64_t distance(const ScreenRect& a, const ScreenRect& b) {
  constexpr std::int64_t kFarAway = std::int64_t{1} << 31;
  const std::int64_t dx = std::min(std::max({b.x - right_of(a), a.x - right_of(b), std::int64_t{0}}), kFarAway);
  const std::int64_t dy = std::min(std::max({b.y - bottom_of(a), a.y - bottom_of(b), std::int64_t{0}}), kFarAway);
  return dx * dx + dy * dy;
}

std::int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t width = std::min(right_of(a), right_of(b)) - std::max(a.x, b.x);
  const std::int64_t height = std::min(bottom_of(a), bottom_of(b)) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

// Keeps [start, start + length) inside [low, low + room) when it fits, else starts it at low; the answer lies
// between low and start, so it is an int again.
int clamp_into(int start, int length, int low, int room) {
  const std::int64_t last_start = std::int64_t{low} + room - length;
  return static_cast<int>(std::max<std::int64_t>(low, std::min<std::int64_t>(start, last_start)));
}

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
