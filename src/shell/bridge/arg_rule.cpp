// SPDX-License-Identifier: MIT
#include "bridge/arg_rule.h"

namespace sumlet::shell {
namespace {

// Maps each ArgType to the nlohmann::json test of the same kind; integers, unsigned and floating
// values all pass as Number.
bool has_type(const nlohmann::json& value, ArgType type) {
  switch (type) {
    case ArgType::String:
      return value.is_string();
    case ArgType::Number:
      return value.is_number();
    case ArgType::Boolean:
      return value.is_boolean();
    case ArgType::Object:
      return value.is_object();
    case ArgType::Array:
      return value.is_array();
  }
  // Reached only for a value outside the listed enumerators, so such a rule rejects every
  // argument.
  return false;
}

// The same words nlohmann::json::type_name() uses for the value received.
std::string type_name(ArgType type) {
  switch (type) {
    case ArgType::String:
      return "string";
    case ArgType::Number:
      return "number";
    case ArgType::Boolean:
      return "boolean";
    case ArgType::Object:
      return "object";
    case ArgType::Array:
      return "array";
  }
  return "value";
}

}  // namespace

// Presence is checked before type, so an absent field reports as missing; e.g. rule {"x", Number}
// with {"x":"1"} answers "expected number, got string".
std::optional<std::string> ArgRule::problem(const nlohmann::json& args) const {
  auto found = args.find(name);
  if (found == args.end()) return "missing field `" + name + "`";
  if (!has_type(*found, type)) return "expected " + type_name(type) + ", got " + found->type_name();
  return std::nullopt;
}

}  // namespace sumlet::shell
