// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "line/value.h"

namespace sumlet {

// Roots, logarithms, rounding and absolute value of the first argument, in
// decimal arithmetic except for the cube root and a logarithm to a given base.
// Each keeps its argument's unit and representation (sqrt 0x10 shows as 0x4).
std::optional<Value> square_root(const std::vector<Value>& args);
std::optional<Value> cube_root(const std::vector<Value>& args);
std::optional<Value> nth_root(const std::vector<Value>& args);  // root(81, 4) is 3
std::optional<Value> logarithm(const std::vector<Value>& args);
std::optional<Value> natural_logarithm(const std::vector<Value>& args);
std::optional<Value> binary_logarithm(const std::vector<Value>& args);
std::optional<Value> round_number(const std::vector<Value>& args);  // round(x, n): to n places
std::optional<Value> ceiling(const std::vector<Value>& args);
std::optional<Value> floor_of(const std::vector<Value>& args);
std::optional<Value> truncate_toward_zero(const std::vector<Value>& args);
std::optional<Value> absolute_value(const std::vector<Value>& args);
// Everyday multiples and parts: "double 35", "twice 4 km", "half of 250", "a quarter of 96".
std::optional<Value> doubled(const std::vector<Value>& args);
std::optional<Value> tripled(const std::vector<Value>& args);
std::optional<Value> half_of(const std::vector<Value>& args);
std::optional<Value> quarter_of(const std::vector<Value>& args);

}  // namespace sumlet
