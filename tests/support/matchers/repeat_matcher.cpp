// SPDX-License-Identifier: MIT
#include "repeat_matcher.h"

namespace sumlet {

namespace {

Matches pieces_at(const Matcher& matcher, const ElementList& list, std::size_t position) {
  return position < list.size() ? matcher.matches(list, position) : Matches{};
}

}  // namespace

// Walks the tree of repetition choices with explicit levels rather than recursion: a
// run of matching elements as long as the line would otherwise be as deep a call stack.
Matches RepeatMatcher::matches(const ElementList& list, std::size_t position) const {
  struct Level {
    Match made;
    std::size_t count;
    Matches pieces;  // the ways to repeat once more after made
    std::size_t next = 0;
  };
  auto enough = [this](std::size_t count) { return !min_ || count >= *min_; };

  Matches result;
  if (enough(0)) result.push_back(Match{{}, position, position});
  std::vector<Level> levels;
  levels.push_back(Level{Match{}, 0, pieces_at(*matcher_, list, position)});
  while (!levels.empty()) {
    Level& top = levels.back();
    if (top.next == top.pieces.size()) {
      levels.pop_back();
      continue;
    }
    Match& piece = top.pieces[top.next++];
    const bool last = top.next == top.pieces.size();
    const std::size_t count = top.count + 1;
    Match made;
    if (top.count == 0) {
      made = std::move(piece);  // the first repetition starts the match wherever it was found
    } else {
      made = last ? std::move(top.made) : top.made;
      made.merge(std::move(piece));
    }
    // Nothing is left to try at an exhausted level, so a run with one way to repeat stays one level deep.
    if (last) levels.pop_back();
    Matches pieces = pieces_at(*matcher_, list, made.end);
    if (pieces.empty()) {
      if (enough(count)) result.push_back(std::move(made));
      continue;
    }
    if (enough(count)) result.push_back(made);
    levels.push_back(Level{std::move(made), count, std::move(pieces)});
  }
  return result;
}

}  // namespace sumlet
