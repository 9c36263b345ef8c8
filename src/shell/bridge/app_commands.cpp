// SPDX-License-Identifier: MIT
#include "bridge/app_commands.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sumlet/calc.h"
#include "sumlet/calc_request.h"
#include "text/utf8.h"

namespace sumlet::shell {
namespace {

using nlohmann::json;

const std::string& text_arg(const json& args, const char* name) { return args.at(name).get_ref<const std::string&>(); }

// A whole number from 0 to the largest precision the engine takes.
std::optional<std::uint32_t> digit_count(const json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (!value.is_number_unsigned() && value.get<std::int64_t>() < 0) return std::nullopt;
  const auto count = value.get<std::uint64_t>();
  if (count > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(count);
}

// A whole number the page counts lines or revisions with.
std::uint64_t line_count(const json& edit, const char* name) {
  const auto value = edit.find(name);
  if (value == edit.end()) return 0;
  // However the number arrived, signed or unsigned.
  if (!value->is_number_integer() || (!value->is_number_unsigned() && value->get<std::int64_t>() < 0)) {
    throw std::invalid_argument(std::string("`edit.") + name + "` must be a count");
  }
  return value->get<std::uint64_t>();
}

bool optional_flag(const json& options, const char* name) {
  const auto flag = options.find(name);
  if (flag == options.end()) return false;
  if (!flag->is_boolean()) throw std::invalid_argument(std::string("`options.") + name + "` must be a boolean");
  return flag->get<bool>();
}

// The page's document as the bridge decoded it, {"input": [lines], "options": {"precision": digits, "tokens"?,
// "locale"?, "group_digits"?}, "edit"?: {"base", "start", "removed"}}: the page's request arrives as an object, so
// it is read here and never encoded as text again.
CalcInput calc_input(const json& args) {
  CalcInput request;
  for (const json& line : args.at("input")) {
    if (!line.is_string()) throw std::invalid_argument("every line of `input` must be a string");
    request.input.push_back(line.get<std::string>());
  }
  const json& options = args.at("options");
  const auto precision = options.find("precision");
  const auto digits = precision == options.end() ? std::nullopt : digit_count(*precision);
  if (!digits) throw std::invalid_argument("`options.precision` must be a count of digits");
  FormatOptions format{*digits};
  format.tokens = optional_flag(options, "tokens");
  format.group_digits = optional_flag(options, "group_digits");
  if (const auto locale = options.find("locale"); locale != options.end()) {
    if (!locale->is_string()) throw std::invalid_argument("`options.locale` must be a string");
    format.locale = locale->get<std::string>();
  }
  request.options = std::move(format);
  if (const auto edit = args.find("edit"); edit != args.end()) {
    if (!edit->is_object()) throw std::invalid_argument("`edit` must be an object");
    request.edit = DocumentEdit{line_count(*edit, "base"), line_count(*edit, "start"), line_count(*edit, "removed")};
  }
  return request;
}

json optional_text(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

json calc_result(const CalcResult& result) {
  json answer = {{"value", optional_text(result.value)}, {"error", optional_text(result.error)}};
  if (result.tokens) {
    json& tokens = answer["tokens"] = json::array();
    for (const LineToken& token : *result.tokens)
      tokens.push_back({token.start, token.end, token_kind_name(token.kind)});
  }
  return answer;
}

// The same record `sumlet-cli --json` writes, as an object the page receives without parsing text.
json calc_output(const CalcOutput& output) {
  json results = json::array();
  for (const CalcResult& line : output.result) {
    results.push_back(calc_result(line));
  }
  return {{"result", std::move(results)}};
}

// The same record `sumlet-cli --json` writes for an edit.
json calc_changes(const CalcChanges& changes) {
  json changed = json::array();
  for (const CalcChanges::Changed& line : changes.changed) changed.push_back({line.line, calc_result(line.result)});
  return {{"revision", changes.revision}, {"lines", changes.lines}, {"changed", std::move(changed)}};
}

// The page's update switch is the only variable it may read, so no other part of the environment leaks.
json env_var(const std::string& name) {
  if (name != "DISABLE_UPDATE") return nullptr;
  const char* value = std::getenv("DISABLE_UPDATE");
  if (value == nullptr || !is_valid_utf8(value)) return nullptr;
  return value;
}

// The locale the user runs with, as `sumlet-cli` reads it, and whether it writes a decimal comma: the window's number
// format "As the system". A name ICU does not know is answered as none, which the engine reads as the point format.
json system_number_locale() {
  std::string locale = environment_locale();
  if (!is_valid_utf8(locale) || !knows_number_format(locale)) locale.clear();
  return {{"locale", locale}, {"decimalComma", writes_decimal_comma(locale)}};
}

}  // namespace

void add_app_commands(CommandBridge& bridge, ManagedAppState& state, StateFile file) {
  const ArgRule lines{"input", ArgType::Array};
  const ArgRule options{"options", ArgType::Object};
  const ArgRule state_text{"json", ArgType::String};
  const ArgRule name{"name", ArgType::String};

  std::vector<Command> commands{
      {"calc_json",
       CommandKind::Calculator,
       {lines, options},
       [&state](const json& args) -> json {
         CalcInput request = calc_input(args);
         return state.with_lock([&](AppState& app) {
           if (request.edit) return calc_changes(app.calculator.calc_edit(std::move(request)));
           return calc_output(app.calculator.calc(std::move(request)));
         });
       }},
      {"get_state", CommandKind::Worker, {}, [file](const json&) -> json { return file.read(); }},
      {"save_state",
       CommandKind::Worker,
       {state_text},
       [file](const json& args) -> json {
         file.write(text_arg(args, "json"));
         return nullptr;
       }},
      {"get_env_var",
       CommandKind::MainThread,
       {name},
       [](const json& args) -> json { return env_var(text_arg(args, "name")); }},
      {"system_number_locale", CommandKind::MainThread, {}, [](const json&) -> json { return system_number_locale(); }},
  };
  for (Command& command : commands) bridge.add(std::move(command));
}

}  // namespace sumlet::shell
