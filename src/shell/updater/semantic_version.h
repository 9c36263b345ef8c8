// SPDX-License-Identifier: MIT
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sumlet::shell {

// A release number MAJOR.MINOR.PATCH with an optional "-pre.release" and "+build" part, ordered by semantic
// versioning's precedence: build metadata never counts, and a pre-release comes before its release.
class SemanticVersion {
 public:
  // Throws std::invalid_argument when `text` is not such a number; leading zeros and a "v" prefix are refused.
  explicit SemanticVersion(std::string_view text);

  const std::string& text() const { return text_; }

  std::strong_ordering operator<=>(const SemanticVersion& other) const;
  bool operator==(const SemanticVersion& other) const { return (*this <=> other) == 0; }

 private:
  std::string text_;
  std::uint64_t core_[3] = {};
  std::vector<std::string> pre_release_;
};

}  // namespace sumlet::shell
