// SPDX-License-Identifier: MIT
#include "sumlet/calc.h"

#include <algorithm>
#include <iostream>

#include "calc/assignment.h"
#include "calc/calc_engine.h"
#include "sumlet/logging.h"
#include "units/currency.h"
#include "units/rate_feed.h"

namespace sumlet {

namespace {

// The hint of a line that converts between currencies before any rate has arrived.
constexpr std::string_view kNoRatesHint = "Exchange rates have not arrived yet";

const std::shared_ptr<spdlog::logger>& calc_log() {
  static const auto log = logger("sumlet::calc");
  return log;
}

}  // namespace

std::string CalcConfig::debug_string() const {
  auto optional = [](const std::optional<std::string>& text) {
    return text ? "Some(" + debug_quoted(*text) + ")" : std::string("None");
  };
  std::string out = "CalcConfig { locale_path: " + optional(locale_path);
  // The clock's settings only when set: most configurations leave them alone.
  if (now) out += ", now: " + optional(now);
  if (time_zone) out += ", time_zone: " + optional(time_zone);
  if (!remember_last_document) out += ", remember_last_document: false";
  return out + " }";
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
std::string Calc::calculate_format(std::string_view line, const FormatOptions& options) const {
  return engine_->calculate_format(line, options);
}
RatesInfo Calc::load_rates(std::string_view feed, std::string_view name) { return engine_->load_rates(feed, name); }
void Calc::forget_last_document() { engine_->forget_last_document(); }

CalcEngine::CalcEngine(ListEval parse_list, ListEval eval_list, const TokenEval& token_eval, Localizer localizer,
                       Registries registries)
    : parse_list_(std::move(parse_list)),
      eval_list_(std::move(eval_list)),
      localizer_(std::move(localizer)),
      registries_(std::move(registries)),
      formatter_(registries_.units, registries_.zones),
      memo_(token_eval, registries_.clock) {}

CalcOutput CalcEngine::calc(CalcInput input) const {
  DataContext run_data = data_;
  EvalContext context{eval_list_, run_data};
  FormatOptions options = input.options.value_or(FormatOptions{});
  CalcOutput output;
  output.result.reserve(input.input.size());
  // A run cut short leaves the memo half moved: it is forgotten.
  struct Abandon {
    LineMemo& memo;
    bool done = false;
    ~Abandon() {
      if (!done) memo.clear();
    }
  } abandon{memo_};
  if (remembers_) memo_.begin(input.input, options);
  for (std::size_t i = 0; i < input.input.size(); ++i) {
    const std::string& line = input.input[i];
    run_data.begin_line(i + 1);
    if (std::optional<CalcResult> remembered = remembers_ ? memo_.replay(i, context) : std::nullopt) {
      output.result.push_back(std::move(*remembered));
      continue;
    }
    std::string text;
    std::optional<std::string> hint;
    const LineMemo::Start start = memo_.start(run_data);
    LineTrace trace;
    if (remembers_) run_data.set_trace(&trace);
    run_data.rates().take_missed();  // a note a line cut short may have left
    try {
      Element result = calculate_line(context, line);
      run_data.set_trace(nullptr);
      text = formatter_.format(result.value, options);
      const bool missed_rate = run_data.rates().take_missed();
      if (text == Formatter::kNoValue && missed_rate && run_data.rates().empty()) hint = kNoRatesHint;
      if (remembers_) memo_.record(i, start, std::move(trace), CalcResult{text, hint});
    } catch (const std::exception& e) {
      run_data.set_trace(nullptr);
      // A defect in one stage must not cost the other lines their results. The log names the line by its number
      // and length: the user's notes never go into it.
      calc_log()->error("Calculating line {} ({} bytes) failed: {}", i + 1, line.size(), e.what());
      text = Formatter::kNoValue;
    }
    output.result.push_back(CalcResult{std::move(text), std::move(hint)});
  }
  if (remembers_) memo_.end(input.input, run_data);
  abandon.done = true;
  return output;
}

ElementList CalcEngine::parse_line(const EvalContext& context, std::string_view line) const {
  ElementList list = ElementList::with_elements({Element::with_str(line)});
  parse_list_.evaluate(list, context);
  return list;
}

Element CalcEngine::evaluate_parsed(const EvalContext& context, ElementList parsed, std::string_view line) const {
  eval_list_.evaluate(parsed, context);
  if (parsed.empty()) return Element::with_str(line);
  // A failure anywhere in the line is its result, not a value left of it.
  for (Element& element : parsed.elements) {
    if (element.value.has_error()) return std::move(element);
  }
  return std::move(parsed.elements.front());
}

Element CalcEngine::calculate_line(const EvalContext& context, std::string_view line) const {
  std::optional<Assignment> assignment = parse_assignment(line);
  if (!assignment || is_running_name(assignment->name))
    return evaluate_parsed(context, parse_line(context, line), line);
  Element result = evaluate_parsed(context, parse_line(context, assignment->expression), assignment->expression);
  // A name whose expression has no value stays undefined: the line reads as text.
  if ((result.value.number() || result.value.has_key_in(kFirstDateKey, kLastDateKey)) && !result.value.has_error())
    context.data.define_variable(assignment->name, result.value);
  return result;
}

bool CalcEngine::is_running_name(std::string_view name) const {
  return std::find(running_names_.begin(), running_names_.end(), name) != running_names_.end();
}

Element CalcEngine::calculate(std::string_view line) const {
  calc_log()->debug("Calculating a line of {} bytes", line.size());
  DataContext run_data = data_;
  EvalContext context{eval_list_, run_data};
  ElementList parsed = parse_line(context, line);
  calc_log()->debug("Parsed into {} elements", parsed.size());
  return evaluate_parsed(context, std::move(parsed), line);
}

std::string CalcEngine::calculate_format(std::string_view line, const FormatOptions& options) const {
  return formatter_.format(calculate(line).value, options);
}

namespace {

RatesFeedKind rates_feed_kind(RateFeedFormat format) {
  switch (format) {
    case RateFeedFormat::None:
      return RatesFeedKind::None;
    case RateFeedFormat::RateFile:
      return RatesFeedKind::RateFile;
    case RateFeedFormat::EcbXml:
      return RatesFeedKind::Ecb;
    case RateFeedFormat::ExchangeRatesJson:
      return RatesFeedKind::Coinbase;
  }
  return RatesFeedKind::None;
}

bool names_whole(const PhraseDetector& names, std::string_view code) {
  for (const PhraseMatch& match : names.matches(Substr::whole(code))) {
    if (match.substr.start == 0 && match.substr.len == code.size()) return true;
  }
  return false;
}

}  // namespace

bool CalcEngine::usable_currency_code(std::string_view code) const {
  // A code that names anything else would take that word from every line that uses it.
  auto names_whole_code = [code](const PhraseDetector& names) { return names_whole(names, code); };
  return !names_whole_code(registries_.ops->phrase_detector()) &&
         !names_whole_code(registries_.functions->phrase_detector()) &&
         !names_whole_code(registries_.scales->phrase_detector()) && !names_whole_code(data_.variable_names()) &&
         !reserved_words_.contains(to_lower(code));
}

RatesInfo CalcEngine::load_rates(std::string_view text, std::string_view name) {
  RateFeed feed = read_rate_feed(text, [this](std::string_view code) { return usable_currency_code(code); });
  if (feed.format == RateFeedFormat::ExchangeRatesJson) {
    // An exchange lists hundreds of tokens, many named like words ("TIME", "NEAR") or units ("GAL"). Those the
    // vocabulary does not know as currencies take no unit's name and are matched only as written, in capitals,
    // so that notes keep their words.
    std::erase_if(feed.rates, [&](const CurrencyRate& rate) {
      if (registered_codes_.contains(rate.code) || is_known_currency(rate.code, localizer_)) return false;
      exact_case_codes_.insert(rate.code);
      const bool names_unit = names_whole(registries_.units->phrase_detector(), rate.code);
      feed.skipped += names_unit ? 1 : 0;
      return names_unit;
    });
  }
  RatesInfo info{rates_feed_kind(feed.format), std::string(rate_feed_source(feed.format)), feed.date, feed.rates.size(),
                 feed.skipped};
  if (feed.rates.empty()) return info;
  rate_book_.put(std::string(name), std::move(feed));

  std::vector<CurrencyRate> rates = rate_book_.combined();
  std::vector<std::string> new_units;
  for (const CurrencyRate& rate : rates) {
    if (registered_codes_.insert(rate.code).second) new_units.push_back(rate.code);
  }
  // A currency no feed gives any more stays a unit, without a rate to convert with.
  auto table = std::make_shared<RateTable>();
  table->fill(rates);
  data_.set_rates(std::move(table));
  add_currency_units(new_units, localizer_, *registries_.units,
                     [this](std::string_view code) { return exact_case_codes_.contains(std::string(code)); });
  // Lines read rates and units the memo cannot see.
  memo_.clear();
  return info;
}

}  // namespace sumlet
