// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace sumlet {

// Hashes owned strings and views alike, so that tables keyed by std::string
// are searched with a view, without building a string per lookup.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A hash of text that extends by concatenation: the hash of "a b" follows
// from those of "a", " " and "b", so every run of a line's words is hashed
// from its words' hashes without reading the text again. Equal texts hash
// equal; unequal ones rarely do, so a hit is still confirmed on the text.
struct ChainedHash {
  std::uint64_t value = 0;
  std::uint64_t power = 1;  // kBase to the text's length, what appending the text multiplies by

  static constexpr std::uint64_t kBase = 0x100000001B3;

  static ChainedHash of(std::string_view text) {
    ChainedHash hash;
    for (char c : text) hash = hash.then(c);
    return hash;
  }
  // Plus one, so that a zero byte still changes the value.
  ChainedHash then(char c) const { return {value * kBase + static_cast<unsigned char>(c) + 1, power * kBase}; }
  ChainedHash then(ChainedHash next) const { return {value * next.power + next.value, power * next.power}; }
};

}  // namespace sumlet
