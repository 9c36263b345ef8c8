// SPDX-License-Identifier: MIT
#include "registries/builtin_scales.h"

namespace sumlet {

void add_scales(ScaleManager& scales, const Localizer& localizer) {
  struct ScaleRow {
    const char* name;
    std::int64_t power;
    const char* variants_key;
  };
  // Each row gives the registry name, the power of ten ("k" is 3, a thousand) and the vocabulary
  // key of its phrases.
  static constexpr ScaleRow kScales[] = {
      {"k", 3, "thousand.variants"},
      {"m", 6, "million.variants"},
      {"b", 9, "billion.variants"},
  };
  for (const ScaleRow& row : kScales) scales.add_scale(row.name, row.power, localizer.get_strings(row.variants_key));
}

}  // namespace sumlet
