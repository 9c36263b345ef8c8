#include "sumlet/calc.h"

#include <iostream>

#include "calc/calc_engine.h"
#include "sumlet/logging.h"
#include "units/currency.h"

namespace sumlet {

namespace {

const std::shared_ptr<spdlog::logger>& calc_log() {
  static const auto log = logger("sumlet::calc");
  return log;
}

}  // namespace

std::string CalcConfig::debug_string() const {
  return std::string("CalcConfig { locale_path: ") +
         (locale_path ? "Some(" + debug_quoted(*locale_path) + ")" : "None") + " }";
}

Calc::Calc() : Calc(with_config(CalcConfig{})) {}
Calc::Calc(std::unique_ptr<CalcEngine> engine) : engine_(std::move(engine)) {}
Calc::Calc(Calc&&) noexcept = default;
Calc& Calc::operator=(Calc&&) noexcept = default;
Calc::~Calc() = default;

Calc Calc::with_config(const CalcConfig& config) { return Calc(CalcEngine::with_config(config)); }

std::string Calc::calc_json(std::string_view request) const {
  auto parsed = parse_calc_input(request);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "Error: " << *error << '\n';
    return write_calc_result(CalcResult{std::nullopt, "Parse error: " + *error});
  }
  return write_calc_output(calc(std::move(std::get<CalcInput>(parsed))));
}

CalcOutput Calc::calc(CalcInput input) const { return engine_->calc(std::move(input)); }
Element Calc::calculate_line(const EvalContext& context, std::string_view line) const {
  return engine_->calculate_line(context, line);
}
Element Calc::calculate(std::string_view line) const { return engine_->calculate(line); }
std::string Calc::calculate_format(std::string_view line, const FormatOptions& options) const {
  return engine_->calculate_format(line, options);
}
void Calc::fill_rates_from_json_str(std::string_view text) { engine_->fill_rates_from_json_str(text); }
const ListEval& Calc::parse_list() const { return engine_->parse_list(); }
const ListEval& Calc::eval_list() const { return engine_->eval_list(); }
const DataContext& Calc::data() const { return engine_->data(); }

CalcEngine::CalcEngine(ListEval parse_list, ListEval eval_list, Localizer localizer, Registries registries)
    : parse_list_(std::move(parse_list)),
      eval_list_(std::move(eval_list)),
      localizer_(std::move(localizer)),
      registries_(std::move(registries)),
      formatter_(registries_.units) {}

CalcOutput CalcEngine::calc(CalcInput input) const {
  DataContext run_data = data_;
  EvalContext context{eval_list_, run_data};
  FormatOptions options = input.options.value_or(FormatOptions{});
  CalcOutput output;
  output.result.reserve(input.input.size());
  for (std::size_t index = 0; index < input.input.size(); ++index) {
    const std::string& line = input.input[index];
    std::string text;
    try {
      text = formatter_.format(calculate_line(context, line).value, options);
    } catch (const std::exception& e) {
      // A defect in one stage must not cost the other lines their results. The log names the line by its number
      // and length: the user's notes never go into it.
      calc_log()->error("Calculating line {} ({} bytes) failed: {}", index + 1, line.size(), e.what());
      text = "?";
    }
    output.result.push_back(CalcResult{std::move(text), std::nullopt});
  }
  return output;
}

ElementList CalcEngine::parse_line(const EvalContext& context, std::string_view line) const {
  ElementList list = ElementList::with_elements({Element::with_str(line)});
  if (auto parsed = parse_list_.evaluate(list, context)) list = std::move(*parsed);
  return list;
}

Element CalcEngine::evaluate_parsed(const EvalContext& context, const ElementList& parsed,
                                    std::string_view line) const {
  std::optional<ElementList> evaluated = eval_list_.evaluate(parsed, context);
  const ElementList& current = evaluated ? *evaluated : parsed;
  if (current.empty()) return Element::with_str(line);
  // A failure anywhere in the line is its result, not a value left of it.
  for (const Element& element : current.elements) {
    if (element.value.has_error()) return element;
  }
  return current.elements.front();
}

Element CalcEngine::calculate_line(const EvalContext& context, std::string_view line) const {
  return evaluate_parsed(context, parse_line(context, line), line);
}

Element CalcEngine::calculate(std::string_view line) const {
  calc_log()->debug("Calculating a line of {} bytes", line.size());
  DataContext run_data = data_;
  EvalContext context{eval_list_, run_data};
  ElementList parsed = parse_line(context, line);
  calc_log()->debug("Parsed into {} elements", parsed.size());
  return evaluate_parsed(context, parsed, line);
}

std::string CalcEngine::calculate_format(std::string_view line, const FormatOptions& options) const {
  return formatter_.format(calculate(line).value, options);
}

void CalcEngine::fill_rates_from_json_str(std::string_view text) {
  std::vector<CurrencyRate> rates = CurrencyJSONParser::parse(text);
  data_.fill_rates(rates);
  add_currency_units(rates, localizer_, *registries_.units);
}

}  // namespace sumlet
