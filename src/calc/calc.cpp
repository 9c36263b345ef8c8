// SPDX-License-Identifier: MIT
#include "sumlet/calc.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include "calc/assignment.h"
#include "calc/calc_engine.h"
#include "calc/line_hint_text.h"
#include "calc/line_tokens.h"
#include "sumlet/logging.h"
#include "units/currency.h"
#include "units/rate_feed.h"

namespace sumlet {

namespace {

// The hint of a line that converts between currencies before any rate has arrived.

const std::shared_ptr<spdlog::logger>& calc_log() {
  static const auto log = logger("sumlet::calc");
  return log;
}

// The name an assignment line defines, before its "=" or ":" at `expression`.
LineToken assignment_name(std::string_view line, std::size_t expression) {
  std::size_t end = line.find_last_of("=:", expression);
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
  std::size_t start = 0;
  while (start < end && (line[start] == ' ' || line[start] == '\t')) ++start;
  return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end), TokenKind::Variable};
}

// A locale ICU does not know reads and shows numbers as before locales were known.
NumberFormat known_number_format(std::string_view locale) {
  if (locale.empty()) return NumberFormat::point();
  return number_format_of_locale(locale).value_or(NumberFormat::point());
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

bool knows_number_format(std::string_view locale) { return number_format_of_locale(locale).has_value(); }

bool writes_decimal_comma(std::string_view locale) {
  const auto format = number_format_of_locale(locale);
  return format && format->comma_decimal;
}

std::string environment_locale() {
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string Calc::calc_json(std::string_view request) const {
  auto parsed = parse_calc_input(request);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "Error: " << *error << '\n';
    return write_calc_result(CalcResult{std::nullopt, "Parse error: " + *error});
  }
  CalcInput& input = std::get<CalcInput>(parsed);
  if (input.edit) return write_calc_changes(calc_edit(std::move(input)));
  return write_calc_output(calc(std::move(input)));
}

CalcOutput Calc::calc(CalcInput input) const { return engine_->calc(std::move(input)); }
CalcChanges Calc::calc_edit(CalcInput input) const { return engine_->calc_edit(std::move(input)); }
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
  CalcOutput output;
  output.result.reserve(input.input.size());
  run(
      input.input, input.options.value_or(FormatOptions{}),
      [&](std::size_t, CalcResult&& answer) { output.result.push_back(std::move(answer)); },
      [&](std::size_t, const LineMemo::Replayed& remembered) { output.result.push_back(remembered.result); });
  return output;
}

template <typename Fresh, typename Remembered>
void CalcEngine::run(std::vector<std::string>& lines, const FormatOptions& options, Fresh&& fresh,
                     Remembered&& remembered) const {
  DataContext run_data = data_;
  const NumberFormat numbers = known_number_format(options.locale);
  EvalContext context{eval_list_, run_data, numbers};
  run_data.reserve_lines(lines.size());
  // A run cut short leaves the memo half moved: it is forgotten.
  struct Abandon {
    LineMemo& memo;
    bool done = false;
    ~Abandon() {
      if (!done) memo.clear();
    }
  } abandon{memo_};
  if (remembers_) memo_.begin(lines, options);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    run_data.begin_line(i + 1);
    if (std::optional<LineMemo::Replayed> replayed = remembers_ ? memo_.replay(i, context) : std::nullopt) {
      remembered(i, *replayed);
      continue;
    }
    CalcResult answer;
    const LineMemo::Start start = memo_.start(run_data);
    LineTrace trace;
    if (remembers_) run_data.set_trace(&trace);
    // Notes a line cut short may have left.
    run_data.rates().take_missed();
    run_data.take_hint();
    try {
      std::vector<LineToken> tokens;
      Element result = calculate_line(context, line, options.tokens ? &tokens : nullptr);
      run_data.set_trace(nullptr);
      answer.value = formatter_.format(result.value, options, numbers);
      const bool missed_rate = run_data.rates().take_missed();
      const LineHint hint = run_data.take_hint();
      if (answer.value == Formatter::kNoValue) {
        answer.error = missed_rate && run_data.rates().empty() ? std::optional(std::string(kNoRatesHint))
                                                               : hint_text(hint, formatter_);
      }
      if (options.tokens) answer.tokens = std::move(tokens);
      if (remembers_) memo_.record(i, start, std::move(trace), answer);
    } catch (const std::exception& e) {
      run_data.set_trace(nullptr);
      // A defect in one stage must not cost the other lines their results. The log names the line by its number
      // and length: the user's notes never go into it.
      calc_log()->error("Calculating line {} ({} bytes) failed: {}", i + 1, line.size(), e.what());
      answer = CalcResult{std::string(Formatter::kNoValue), std::nullopt,
                          options.tokens ? std::optional(std::vector<LineToken>{}) : std::nullopt};
    }
    fresh(i, std::move(answer));
  }
  if (remembers_) memo_.end(lines, run_data);
  abandon.done = true;
}

CalcChanges CalcEngine::calc_edit(CalcInput input) const {
  const DocumentEdit edit = *input.edit;
  const bool whole = edit.base == 0;
  if (!whole && (edit.base != edited_.revision || edit.start > edited_.lines.size() ||
                 edit.removed > edited_.lines.size() - edit.start)) {
    return {};
  }
  if (whole) {
    edited_.lines.clear();
    edited_.results.clear();
  }
  const std::size_t added = input.input.size();
  // Taken first: should the calculation fail, no editor's base names the half-moved document.
  const std::uint64_t revision = ++edited_.revision;
  std::vector<std::string> lines;
  if (whole) {
    lines = std::move(input.input);
  } else {
    const auto start = edited_.lines.begin() + static_cast<std::ptrdiff_t>(edit.start);
    const auto end = start + static_cast<std::ptrdiff_t>(edit.removed);
    lines.reserve(edited_.lines.size() - edit.removed + input.input.size());
    // The last document's lines move: it is replaced below.
    lines.insert(lines.end(), std::make_move_iterator(edited_.lines.begin()), std::make_move_iterator(start));
    lines.insert(lines.end(), std::make_move_iterator(input.input.begin()), std::make_move_iterator(input.input.end()));
    lines.insert(lines.end(), std::make_move_iterator(end), std::make_move_iterator(edited_.lines.end()));
  }
  CalcChanges changes{revision, lines.size(), {}};
  // Each line is compared with the line it was before the edit; the lines the edit put in are always listed.
  const auto before = [&](std::size_t i) -> std::optional<std::size_t> {
    if (whole || (i >= edit.start && i < edit.start + added)) return std::nullopt;
    return i < edit.start ? i : i - added + edit.removed;
  };
  // While no other document ran since the last edit, a line the memo gives back as the one it was before is
  // answered as it was: its result moves over without a copy or a comparison.
  const bool memo_is_edits = edited_.memo_documents == memo_.documents();
  const FormatOptions options = input.options.value_or(FormatOptions{});
  std::vector<CalcResult> results;
  results.reserve(lines.size());
  const auto take = [&](std::size_t i, const CalcResult& result) {
    const std::optional<std::size_t> was = before(i);
    if (!was || edited_.results[*was] != result) changes.changed.push_back({i, result});
  };
  // The memo keeps the lines of the run it ends; the edited document keeps its own.
  std::vector<std::string> run_lines = lines;
  run(
      run_lines, options,
      [&](std::size_t i, CalcResult&& answer) {
        take(i, answer);
        results.push_back(std::move(answer));
      },
      [&](std::size_t i, const LineMemo::Replayed& remembered) {
        if (memo_is_edits && before(i) == remembered.last_line) {
          results.push_back(std::move(edited_.results[remembered.last_line]));
          return;
        }
        take(i, remembered.result);
        results.push_back(remembered.result);
      });
  edited_.lines = std::move(lines);
  edited_.results = std::move(results);
  edited_.memo_documents = memo_.documents();
  return changes;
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

Element CalcEngine::calculate_line(const EvalContext& context, std::string_view line,
                                   std::vector<LineToken>* tokens) const {
  std::optional<Assignment> assignment = parse_assignment(line);
  const bool assigns = assignment && !is_running_name(assignment->name);
  const std::string_view expression = assigns ? assignment->expression : line;
  ElementList parsed = parse_line(context, expression);
  // Evaluation consumes the list; the tokens need what the parser made of each stretch.
  const ElementList read = tokens ? parsed : ElementList{};
  Element result = evaluate_parsed(context, std::move(parsed), expression);
  const bool has_value =
      (result.value.number() || result.value.has_key_in(kFirstDateKey, kLastDateKey)) && !result.value.has_error();
  // A name whose expression has no value stays undefined: the line reads as text.
  if (assigns && has_value) context.data.define_variable(assignment->name, result.value);
  if (tokens) {
    const auto offset = static_cast<std::size_t>(expression.data() - line.data());
    // A feed's base currency (the euro of the ECB's) is a rate of none of them, but the vocabulary knows it.
    const auto is_currency = [this](std::string_view phrase) {
      for (const PhraseMatch& match : registries_.units->phrase_detector().matches(Substr::whole(phrase))) {
        const std::string& unit = match.key.str();
        // Currencies are keyed by their codes, in capitals, unlike every other unit.
        const bool code = std::all_of(unit.begin(), unit.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (match.substr.len == phrase.size() && code &&
            (registered_codes_.contains(unit) || is_known_currency(unit, localizer_))) {
          return true;
        }
      }
      return false;
    };
    *tokens = line_tokens(expression, read, result, offset, is_currency);
    if (assigns && has_value) tokens->insert(tokens->begin(), assignment_name(line, offset));
  }
  return result;
}

bool CalcEngine::is_running_name(std::string_view name) const {
  return std::find(running_names_.begin(), running_names_.end(), name) != running_names_.end();
}

Element CalcEngine::calculate(std::string_view line, const NumberFormat& numbers) const {
  calc_log()->debug("Calculating a line of {} bytes", line.size());
  DataContext run_data = data_;
  EvalContext context{eval_list_, run_data, numbers};
  ElementList parsed = parse_line(context, line);
  calc_log()->debug("Parsed into {} elements", parsed.size());
  return evaluate_parsed(context, std::move(parsed), line);
}

std::string CalcEngine::calculate_format(std::string_view line, const FormatOptions& options) const {
  const NumberFormat numbers = known_number_format(options.locale);
  return formatter_.format(calculate(line, numbers).value, options, numbers);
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
