// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "line/value.h"

namespace sumlet {

// Functions of a list of numbers that share one unit or have none; the result
// keeps it. gcd and lcm take whole numbers.
std::optional<Value> greatest_common_divisor(const std::vector<Value>& args);
std::optional<Value> least_common_multiple(const std::vector<Value>& args);
std::optional<Value> maximum(const std::vector<Value>& args);
std::optional<Value> minimum(const std::vector<Value>& args);
std::optional<Value> total(const std::vector<Value>& args);
std::optional<Value> mean(const std::vector<Value>& args);
std::optional<Value> median(const std::vector<Value>& args);

}  // namespace sumlet
