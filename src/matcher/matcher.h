// SPDX-License-Identifier: MIT
#pragma once

#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "line/element_list.h"

namespace sumlet {

// A half-open run of element indices.
using ElementRun = std::pair<std::size_t, std::size_t>;

// One way a pattern matched: the run [start, end) and the runs that groups
// inside the pattern recorded, per group id, in recording order.
struct Match {
  std::vector<std::pair<std::int64_t, std::vector<ElementRun>>> captures;
  std::size_t start = 0;
  std::size_t end = 0;

  static Match leaf(std::size_t position) { return Match{{}, position, position + 1}; }

  // Extends this match to the other's end and appends the other's captures after its own.
  void merge(Match other);
  // The runs recorded under a group id; empty when none.
  const std::vector<ElementRun>& runs(std::int64_t group) const;
  void add_run(std::int64_t group, ElementRun run);

  // Equal starts, ends and captures (the same ids with the same runs in order).
  friend bool operator==(const Match& a, const Match& b);
};

// The ways a pattern matched at one place: nearly always none or one, so one
// is kept inline and a match allocates nothing.
using Matches = boost::container::small_vector<Match, 1>;

// A pattern over adjacent elements of a line. Matchers are immutable, keep no
// state between calls and only read the list; they report every way they match.
class Matcher {
 public:
  virtual ~Matcher() = default;
  // Matches starting exactly at position (or, for finders, at or after it).
  // A position at or beyond the end of the list is allowed.
  virtual Matches matches(const ElementList& list, std::size_t position) const = 0;
  // The fewest elements that must remain from the position for any match (for
  // finders, from where the search starts): most stages look at short lists,
  // and patterns longer than what is left are not tried. 0 when unknown.
  virtual std::size_t min_length() const { return 0; }
};

}  // namespace sumlet
