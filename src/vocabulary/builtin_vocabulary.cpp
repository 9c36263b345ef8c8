// SPDX-License-Identifier: MIT
#include "vocabulary/builtin_vocabulary.h"

namespace sumlet {

std::string_view builtin_vocabulary() {
  // Generated at build time from vocabulary/builtin.strings.
  static constexpr char text[] =
#include "builtin_vocabulary_text.inc"
      ;
  return {text, sizeof text - 1};
}

}  // namespace sumlet
