// SPDX-License-Identifier: MIT
#pragma once

#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <cstdint>

#include "line/element_list.h"

namespace sumlet {

// Candidate elements merged one list at a time: where ranges overlap, the
// higher priority wins, then the one starting further right, then the one
// that arrived first; empty ranges always stay. Elements stay in the list
// they arrived in until the result is taken, so however many lists are
// merged, each kept element is moved once.
class CandidateMerger {
 public:
  // Adds the list's elements as candidates; overlaps stay until resolve.
  void add(ElementList list);
  // Settles every overlap among the candidates added so far.
  void resolve();
  // The kept elements in line order; leaves the merger empty.
  ElementList take();

 private:
  // 32 bits each, as the marks' offsets: a long line's candidates are many.
  struct Candidate {
    std::int32_t priority;
    std::uint32_t start;
    std::uint32_t len;
    // Where the element is: lists_[list].elements[index].
    std::uint32_t list;
    std::uint32_t index;
    // Position before a sort, its last tie-break: kept candidates come before
    // new ones, each in their order.
    std::uint32_t rank;
  };

  // Sorts the candidates by start; true when no two overlap or start
  // together, which leaves them settled.
  bool in_line_order_without_overlap();

  // Sized for a line's extractors, candidates and bytes, so that a merger
  // allocates nothing for a common line.
  boost::container::small_vector<ElementList, 12> lists_;
  // Kept candidates in line order, then the ones added since the last resolve.
  boost::container::small_vector<Candidate, 16> candidates_;
  std::size_t settled_ = 0;  // how many of them are kept
  // The line's bytes taken by kept ranges, a bit each: a candidate overlaps
  // a kept range exactly when one of its bytes is taken, and its bytes lie
  // in a word or two, however many candidates the line has.
  class TakenBytes {
   public:
    void clear(std::size_t bytes);
    bool any(std::size_t start, std::size_t len) const;
    void take(std::size_t start, std::size_t len);

   private:
    // Calls visit(word, mask) for each word holding bits of [start, start + len).
    template <typename Visit>
    static void for_each_word(std::size_t start, std::size_t len, Visit visit);

    boost::container::small_vector<std::uint64_t, 4> words_;
  };

  TakenBytes taken_;
};

}  // namespace sumlet
