// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sumlet {

// The most words of a phrase, by the hash of its first word. Every word of
// every line is looked up in each phrase table and most find nothing, so the
// table is open-addressed and kept at most half full: a miss usually ends at
// the first empty slot. Words of one hash share their most, which keeps the
// answer an upper bound: it only decides which windows are looked up.
class PhraseReach {
 public:
  void add(std::uint64_t first_word, std::size_t words) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    Slot& slot = slot_for(first_word);
    if (slot.words == 0) {
      slot.key = first_word;
      ++used_;
    }
    if (words > slot.words) slot.words = words;
  }

  // 0 when no phrase begins with a word of this hash.
  std::size_t of(std::uint64_t first_word) const {
    if (slots_.empty()) return 0;
    return slot_for(first_word).words;
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::size_t words = 0;  // 0 for an empty slot: a phrase has a word at least
  };

  // The key's slot, or the empty one where it would go.
  const Slot& slot_for(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    // The top bits of a multiplicative mix: the hashes' low bits mix poorly.
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15) >> shift_);
    while (slots_[i].words != 0 && slots_[i].key != key) i = (i + 1) & mask;
    return slots_[i];
  }
  Slot& slot_for(std::uint64_t key) { return const_cast<Slot&>(std::as_const(*this).slot_for(key)); }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
    shift_ = 64;
    for (std::size_t size = slots_.size(); size > 1; size /= 2) --shift_;
    for (const Slot& slot : old) {
      if (slot.words != 0) slot_for(slot.key) = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  unsigned shift_ = 64;
};

}  // namespace sumlet
