#include "units/currency_json_parser.h"

#include <nlohmann/json.hpp>

namespace sumlet {

namespace {

// Collects the numeric members of the top-level "rates" object straight from
// the reader's events, in text order. A document tree keeping member order
// (ordered_json) would look up every new member linearly: quadratic on large
// files.
class RatesCollector : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<std::pair<std::string, double>> members;
  bool valid = true;

  bool null() override { return scalar(std::nullopt); }
  bool boolean(bool) override { return scalar(std::nullopt); }
  bool number_integer(number_integer_t v) override { return scalar(static_cast<double>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(static_cast<double>(v)); }
  bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
  bool string(string_t&) override { return scalar(std::nullopt); }
  bool binary(binary_t&) override { return scalar(std::nullopt); }

  bool start_object(std::size_t) override {
    // A later "rates" member replaces an earlier one, as it would in a document tree.
    if (depth_ == 1 && key_ == "rates") {
      members.clear();
      in_rates_ = true;
    }
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    if (depth_ == 1) in_rates_ = false;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 1 && key_ == "rates") members.clear();
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    if (depth_ <= 2) key_ = k;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    valid = false;
    return false;
  }

 private:
  bool scalar(std::optional<double> number) {
    if (depth_ == 1 && key_ == "rates") members.clear();  // "rates" that is not an object
    if (in_rates_ && depth_ == 2 && number) members.emplace_back(key_, *number);
    return true;
  }

  int depth_ = 0;
  bool in_rates_ = false;
  std::string key_;
};

}  // namespace

std::vector<CurrencyRate> CurrencyJSONParser::parse(std::string_view text) {
  RatesCollector collector;
  std::vector<CurrencyRate> rates;
  if (!nlohmann::json::sax_parse(text, &collector) || !collector.valid) return rates;
  for (const auto& [code, amount] : collector.members) {
    // A negative amount of a currency per base unit is no rate at all.
    std::optional<Decimal> rate = Decimal::from_f64(amount);
    if (rate && !rate->is_negative()) rates.push_back({code, *rate});
  }
  return rates;
}

}  // namespace sumlet
