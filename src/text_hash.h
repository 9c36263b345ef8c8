#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace sumlet {

// Hashes owned strings and views alike, so that tables keyed by std::string
// are searched with a view, without building a string per lookup.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace sumlet
