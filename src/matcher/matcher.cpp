// SPDX-License-Identifier: MIT
#include "matcher/matcher.h"

#include <algorithm>

namespace sumlet {

namespace {

template <typename C>
auto find_group(C& captures, std::int64_t group) {
  return std::find_if(captures.begin(), captures.end(), [group](const auto& entry) { return entry.first == group; });
}

}  // namespace

void Match::merge(Match other) {
  end = other.end;
  // Most pieces carry no captures of their own yet; taking the other's saves the copies.
  if (captures.empty()) {
    captures = std::move(other.captures);
    return;
  }
  for (auto& [group, other_runs] : other.captures) {
    auto own = find_group(captures, group);
    if (own == captures.end()) {
      captures.emplace_back(group, std::move(other_runs));
    } else {
      own->second.insert(own->second.end(), other_runs.begin(), other_runs.end());
    }
  }
}

const std::vector<ElementRun>& Match::runs(std::int64_t group) const {
  static const std::vector<ElementRun> none;
  auto found = find_group(captures, group);
  return found == captures.end() ? none : found->second;
}

void Match::add_run(std::int64_t group, ElementRun run) {
  auto own = find_group(captures, group);
  if (own == captures.end()) {
    captures.emplace_back(group, std::vector<ElementRun>{run});
  } else {
    own->second.push_back(run);
  }
}

bool operator==(const Match& a, const Match& b) {
  if (a.start != b.start || a.end != b.end || a.captures.size() != b.captures.size()) return false;
  // Ids are unique within a match, so equal sizes and a hit for every id of one side make the maps equal.
  return std::all_of(a.captures.begin(), a.captures.end(), [&b](const auto& entry) {
    auto other = find_group(b.captures, entry.first);
    return other != b.captures.end() && other->second == entry.second;
  });
}

}  // namespace sumlet
