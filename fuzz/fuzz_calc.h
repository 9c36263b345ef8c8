// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sumlet/calc.h"

namespace sumlet::fuzz {

// One calculator for the whole run, with the test rates loaded so that
// currency phrases reach their stages. Built on first use.
const Calc& calc_with_rates();

// The fuzzer's bytes as text; not necessarily valid UTF-8.
inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace sumlet::fuzz
