// SPDX-License-Identifier: MIT
#include "units/currency_json_parser.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "units/rate_date.h"

namespace sumlet {

namespace {

using Shape = JsonRates::Shape;

// One object of rates as the document gives it; a later object under the same
// key replaces an earlier one, as it would in a document tree.
struct RateMembers {
  bool seen = false;
  std::vector<CurrencyRate> rates;
  std::size_t skipped = 0;

  void restart() {
    seen = true;
    rates.clear();
    skipped = 0;
  }
};

// What each open container is to the reader.
enum class Container { Other, Root, FileRates, Data, DataRates };

// Collects rates straight from the reader's events, in text order. A document
// tree would hold every member of a huge file at once; this keeps only the
// rates it accepts, up to the limit.
class RatesCollector : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit RatesCollector(const JsonRateLimits& limits) : limits_(limits) {}

  RateMembers file_rates;
  RateMembers data_rates;
  std::string file_base;
  std::string data_base;
  std::string date;
  bool valid = true;

  bool null() override { return other_scalar(); }
  bool boolean(bool) override { return other_scalar(); }
  bool number_integer(number_integer_t v) override { return number(static_cast<double>(v), v); }
  bool number_unsigned(number_unsigned_t v) override {
    return number(static_cast<double>(v), v <= static_cast<std::uint64_t>(INT64_MAX)
                                              ? std::optional<std::int64_t>(static_cast<std::int64_t>(v))
                                              : std::nullopt);
  }
  bool number_float(number_float_t v, const string_t&) override { return number(v, std::nullopt); }
  bool binary(binary_t&) override { return other_scalar(); }

  bool string(string_t& text) override {
    switch (current()) {
      case Container::Root:
        if (key_ == "base") file_base = text;
        if (key_ == "date" && is_rate_date(text)) date = text;
        if (key_ == "rates") file_rates.restart();  // "rates" that is not an object
        break;
      case Container::Data:
        if (key_ == "currency") data_base = text;
        if (key_ == "rates") data_rates.restart();
        break;
      case Container::FileRates:
        ++file_rates.skipped;  // a rate file's rates are numbers
        break;
      case Container::DataRates: {
        std::optional<Decimal> rate = Decimal::parse(text);
        if (!rate) rate = Decimal::parse_scientific(text);
        add(data_rates, rate);
        break;
      }
      case Container::Other:
        break;
    }
    return true;
  }

  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    // Only the keys of the few containers that matter are kept.
    if (current() != Container::Other) key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    valid = false;
    return false;
  }

 private:
  Container current() const { return open_.empty() ? Container::Other : open_.back(); }

  bool open(bool object) {
    Container parent = current();
    Container opened = Container::Other;
    if (open_.empty()) {
      if (object) opened = Container::Root;
    } else if (parent == Container::Root && key_ == "rates") {
      file_rates.restart();
      if (object) opened = Container::FileRates;
    } else if (parent == Container::Root && key_ == "data") {
      data_rates = {};
      data_base.clear();
      if (object) opened = Container::Data;
    } else if (parent == Container::Data && key_ == "rates") {
      data_rates.restart();
      if (object) opened = Container::DataRates;
    } else if (parent == Container::FileRates) {
      ++file_rates.skipped;
    } else if (parent == Container::DataRates) {
      ++data_rates.skipped;
    }
    // Deep nesting below the containers that matter costs one entry a level.
    open_.push_back(opened);
    return true;
  }

  bool close() {
    if (!open_.empty()) open_.pop_back();
    return true;
  }

  bool other_scalar() {
    switch (current()) {
      case Container::Root:
        if (key_ == "rates") file_rates.restart();
        break;
      case Container::Data:
        if (key_ == "rates") data_rates.restart();
        break;
      case Container::FileRates:
        ++file_rates.skipped;
        break;
      case Container::DataRates:
        ++data_rates.skipped;
        break;
      case Container::Other:
        break;
    }
    return true;
  }

  bool number(double value, std::optional<std::int64_t> integer) {
    switch (current()) {
      case Container::Root:
        if (key_ == "timestamp" && integer) date = rate_date_of_unix_time(*integer);
        if (key_ == "rates") file_rates.restart();
        break;
      case Container::Data:
        if (key_ == "rates") data_rates.restart();
        break;
      case Container::FileRates:
        add(file_rates, Decimal::from_f64(value));
        break;
      case Container::DataRates:
        add(data_rates, Decimal::from_f64(value));
        break;
      case Container::Other:
        break;
    }
    return true;
  }

  void add(RateMembers& members, const std::optional<Decimal>& rate) {
    // A negative amount of a currency per base unit is no rate at all. Past the limit codes are not even looked at.
    if (members.rates.size() >= limits_.max_rates || !rate || rate->is_negative() ||
        (limits_.accept_code && !limits_.accept_code(key_))) {
      ++members.skipped;
      return;
    }
    members.rates.push_back({key_, *rate});
  }

  const JsonRateLimits& limits_;
  std::vector<Container> open_;
  std::string key_;
};

}  // namespace

std::vector<CurrencyRate> CurrencyJSONParser::parse(std::string_view text) {
  JsonRates read_rates = read(text);
  if (read_rates.shape != Shape::RateFile) return {};
  return std::move(read_rates.rates);
}

JsonRates CurrencyJSONParser::read(std::string_view text, const JsonRateLimits& limits) {
  RatesCollector collector(limits);
  JsonRates out;
  if (!nlohmann::json::sax_parse(text, &collector) || !collector.valid) return out;
  if (collector.file_rates.seen) {
    out.shape = Shape::RateFile;
    out.base = std::move(collector.file_base);
    out.date = std::move(collector.date);
    out.rates = std::move(collector.file_rates.rates);
    out.skipped = collector.file_rates.skipped;
  } else if (collector.data_rates.seen) {
    out.shape = Shape::ExchangeRates;
    out.base = std::move(collector.data_base);
    out.rates = std::move(collector.data_rates.rates);
    out.skipped = collector.data_rates.skipped;
  }
  return out;
}

}  // namespace sumlet
