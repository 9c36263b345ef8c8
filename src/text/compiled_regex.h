// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sumlet {

// A byte range of a searched text.
struct TextSpan {
  std::size_t start = 0;
  std::size_t len = 0;

  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// A compiled Perl-like regular expression with Unicode-aware classes (PCRE2
// with UTF and UCP, JIT-compiled where the platform allows). Immutable and
// shareable once built. Bytes that are not valid UTF-8 never match.
class Regex {
 public:
  // A pattern that does not compile is a programming error: throws std::logic_error.
  explicit Regex(std::string_view pattern);
  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Successive non-overlapping leftmost matches; an empty match moves the search on by one character.
  std::vector<TextSpan> find_all(std::string_view text) const;
  // The groups of the first match (index 0 the whole match); absent groups are empty optionals.
  std::optional<std::vector<std::optional<TextSpan>>> captures(std::string_view text) const;

 private:
  struct Code;
  std::unique_ptr<Code> code_;
};

}  // namespace sumlet
