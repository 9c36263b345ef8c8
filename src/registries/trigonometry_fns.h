// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "line/value.h"

namespace sumlet {

// Circular, inverse circular and hyperbolic functions of the first argument,
// computed on floats. sin, cos and tan take an angle in degrees, gradians,
// turns, arcminutes or radians and answer a plain number; a bare number is
// radians.
std::optional<Value> sine(const std::vector<Value>& args);
std::optional<Value> cosine(const std::vector<Value>& args);
std::optional<Value> tangent(const std::vector<Value>& args);
std::optional<Value> arc_sine(const std::vector<Value>& args);
std::optional<Value> arc_cosine(const std::vector<Value>& args);
std::optional<Value> arc_tangent(const std::vector<Value>& args);
std::optional<Value> hyperbolic_sine(const std::vector<Value>& args);
std::optional<Value> hyperbolic_cosine(const std::vector<Value>& args);
std::optional<Value> hyperbolic_tangent(const std::vector<Value>& args);

}  // namespace sumlet
