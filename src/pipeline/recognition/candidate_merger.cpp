// SPDX-License-Identifier: MIT
#include "pipeline/recognition/candidate_merger.h"

#include <algorithm>

namespace sumlet {

// Each element becomes a candidate with its priority (0 when unset), its range and its position.
// The list is stored whole, so take can move the kept elements out later.
void CandidateMerger::add(ElementList list) {
  const std::size_t list_index = lists_.size();
  for (std::size_t i = 0; i < list.elements.size(); ++i) {
    const Element& element = list.elements[i];
    const Substr& range = element.attr_text.substr;
    candidates_.push_back(Candidate{static_cast<std::int32_t>(element.value.integer(AttrKey::priority).value_or(0)),
                                    static_cast<std::uint32_t>(range.start), static_cast<std::uint32_t>(range.len),
                                    static_cast<std::uint32_t>(list_index), static_cast<std::uint32_t>(i), 0});
  }
  lists_.push_back(std::move(list));
}

bool CandidateMerger::in_line_order_without_overlap() {
  auto by_start = [](const Candidate& a, const Candidate& b) { return a.start < b.start; };
  // The settled candidates are in line order, and an extractor's usually
  // arrive so: merging them is linear, where a long line's sort is not.
  const auto settled_end = candidates_.begin() + static_cast<std::ptrdiff_t>(settled_);
  // Only the new tail is checked. If it is sorted but starts before the last settled candidate,
  // the two sorted runs are merged. If it is already past that candidate, nothing moves. An
  // unsorted tail sorts everything.
  if (std::is_sorted(settled_end, candidates_.end(), by_start)) {
    if (settled_ != 0 && settled_end != candidates_.end() && by_start(*settled_end, *(settled_end - 1))) {
      std::inplace_merge(candidates_.begin(), settled_end, candidates_.end(), by_start);
    }
  } else {
    std::sort(candidates_.begin(), candidates_.end(), by_start);
  }
  std::size_t covered_to = 0;  // the end of the non-empty ranges so far
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& candidate = candidates_[i];
    // Candidates starting together are ordered by priority: left to the full settling.
    if (i > 0 && candidate.start == candidates_[i - 1].start) return false;
    // Empty ranges overlap nothing and do not advance covered_to. With [2,5) kept, covered_to is
    // 5, so a candidate starting at 4 fails.
    if (candidate.len == 0) continue;
    if (candidate.start < covered_to) return false;
    covered_to = candidate.start + candidate.len;
  }
  return true;
}

void CandidateMerger::resolve() {
  std::size_t line_end = 0;
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    // Rank is the present position, settled candidates first, so sort ties keep survivors ahead of
    // newcomers. line_end sizes the byte bitmap.
    candidates_[i].rank = static_cast<std::uint32_t>(i);
    line_end = std::max<std::size_t>(line_end, candidates_[i].start + candidates_[i].len);
  }
  // Most lines' candidates do not overlap: then all stay, and only their
  // line order is settled.
  if (in_line_order_without_overlap()) {
    settled_ = candidates_.size();
    return;
  }
  // Greedy selection: best priority first, then the later start, then rank. Each candidate is kept
  // only if none of its bytes is taken yet.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.start != b.start) return a.start > b.start;
    return a.rank < b.rank;
  });
  taken_.clear(line_end);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    Candidate candidate = candidates_[i];
    // A zero-length candidate finds no bytes taken and takes none, so empty ranges are always
    // kept.
    if (taken_.any(candidate.start, candidate.len)) continue;
    taken_.take(candidate.start, candidate.len);
    candidate.rank = static_cast<std::uint32_t>(kept);
    candidates_[kept++] = candidate;
  }
  candidates_.resize(kept);
  // Back to line order; kept candidates sharing a start keep their winning order through the new
  // rank.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.start != b.start ? a.start < b.start : a.rank < b.rank;
  });
  settled_ = candidates_.size();
}

// One bit per byte, rounded up to whole words: 65 bytes need 2 words.
void CandidateMerger::TakenBytes::clear(std::size_t bytes) { words_.assign((bytes + 63) / 64, 0); }

template <typename Visit>
void CandidateMerger::TakenBytes::for_each_word(std::size_t start, std::size_t len, Visit visit) {
  if (len == 0) return;
  const std::size_t last = start + len - 1;
  for (std::size_t word = start / 64; word <= last / 64; ++word) {
    const std::size_t low = word == start / 64 ? start % 64 : 0;
    const std::size_t high = word == last / 64 ? last % 64 : 63;
    // For start 3, len 4: last is 6, so word 0 gets low 3 and high 6, and the mask holds bits 3 to
    // 6, 0x78.
    visit(word, (~std::uint64_t{0} >> (63 - high)) & (~std::uint64_t{0} << low));
  }
}

bool CandidateMerger::TakenBytes::any(std::size_t start, std::size_t len) const {
  bool found = false;
  for_each_word(start, len, [&](std::size_t word, std::uint64_t mask) { found = found || (words_[word] & mask) != 0; });
  return found;
}

void CandidateMerger::TakenBytes::take(std::size_t start, std::size_t len) {
  for_each_word(start, len, [&](std::size_t word, std::uint64_t mask) { words_[word] |= mask; });
}

// Moves kept elements out in line order, then clears the lists and settled_ so the merger can be
// filled again.
ElementList CandidateMerger::take() {
  ElementList result;
  result.elements.reserve(candidates_.size());
  for (const Candidate& candidate : candidates_) {
    result.elements.push_back(std::move(lists_[candidate.list].elements[candidate.index]));
  }
  lists_.clear();
  candidates_.clear();
  settled_ = 0;
  return result;
}

}  // namespace sumlet
