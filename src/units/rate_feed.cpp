// SPDX-License-Identifier: MIT
#include "units/rate_feed.h"

#include <pugixml.hpp>

#include "units/rate_date.h"

namespace sumlet {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool all_of(std::string_view text, bool (*pred)(char)) {
  for (char c : text) {
    if (!pred(c)) return false;
  }
  return !text.empty();
}

bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_bin_digit(char c) { return c == '0' || c == '1'; }
bool is_oct_digit(char c) { return c >= '0' && c <= '7'; }

// Text the number extractors would claim, so that as a unit it would compete with the number it spells.
bool reads_as_number(std::string_view code) {
  if (code.size() > 2 && code[0] == '0') {
    const char prefix = code[1];
    const std::string_view digits = code.substr(2);
    if ((prefix == 'x' || prefix == 'X') && all_of(digits, is_hex_digit)) return true;
    if ((prefix == 'b' || prefix == 'B') && all_of(digits, is_bin_digit)) return true;
    if ((prefix == 'o' || prefix == 'O') && all_of(digits, is_oct_digit)) return true;
  }
  const std::size_t e = code.find_first_of("eE");
  return e != std::string_view::npos && all_of(code.substr(0, e), is_digit) && all_of(code.substr(e + 1), is_digit);
}

std::string_view local_name(const pugi::xml_node& node) {
  std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child_named(const pugi::xml_node& parent, std::string_view name) {
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element && local_name(child) == name) return child;
  }
  return {};
}

// The newest day of the European Central Bank's reference rates: <gesmes:Envelope><Cube><Cube time="..."> with a
// <Cube currency="USD" rate="1.0163"/> for each currency, every rate an amount per euro.
RateFeed read_ecb(std::string_view text, const std::function<bool(std::string_view)>& accept) {
  RateFeed feed;
  pugi::xml_document document;
  // pugixml expands no entities beyond the predefined ones and fetches nothing: the text is all it reads.
  if (!document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) return feed;
  const pugi::xml_node envelope = document.document_element();
  if (local_name(envelope) != "Envelope") return feed;
  pugi::xml_node day;
  for (pugi::xml_node cube = child_named(envelope, "Cube").first_child(); cube; cube = cube.next_sibling()) {
    if (local_name(cube) == "Cube" && cube.attribute("time")) {
      day = cube;
      break;
    }
  }
  if (!day) return feed;
  feed.format = RateFeedFormat::EcbXml;
  feed.base = "EUR";
  if (is_rate_date(day.attribute("time").value())) feed.date = day.attribute("time").value();
  // The base itself is worth one of itself; the feed leaves it out.
  if (accept("EUR")) feed.rates.push_back({"EUR", Decimal::from_i64(1)});
  for (pugi::xml_node cube = day.first_child(); cube; cube = cube.next_sibling()) {
    if (cube.type() != pugi::node_element) continue;
    const std::string_view code = cube.attribute("currency").value();
    const std::optional<Decimal> rate = Decimal::parse(cube.attribute("rate").value());
    if (feed.rates.size() >= kMaxFeedRates || local_name(cube) != "Cube" || code == "EUR" || !rate ||
        rate->is_negative() || !accept(code)) {
      ++feed.skipped;
      continue;
    }
    feed.rates.push_back({std::string(code), *rate});
  }
  return feed;
}

RateFeed read_json(std::string_view text, const std::function<bool(std::string_view)>& accept) {
  JsonRates json = CurrencyJSONParser::read(text, JsonRateLimits{kMaxFeedRates, accept});
  RateFeed feed;
  switch (json.shape) {
    case JsonRates::Shape::None:
      return feed;
    case JsonRates::Shape::RateFile:
      feed.format = RateFeedFormat::RateFile;
      break;
    case JsonRates::Shape::ExchangeRates:
      feed.format = RateFeedFormat::ExchangeRatesJson;
      break;
  }
  // A base that is no currency code cannot be matched with another feed's codes.
  if (is_currency_code(json.base)) feed.base = std::move(json.base);
  feed.date = std::move(json.date);
  feed.rates = std::move(json.rates);
  feed.skipped = json.skipped;
  return feed;
}

}  // namespace

bool is_currency_code(std::string_view code) {
  if (code.size() < 2 || code.size() > 10) return false;
  bool letter = false;
  for (char c : code) {
    if (!is_letter(c) && !is_digit(c)) return false;
    letter = letter || is_letter(c);
  }
  return letter && !reads_as_number(code);
}

RateFeed read_rate_feed(std::string_view text, const std::function<bool(std::string_view)>& usable) {
  const auto accept = [&usable](std::string_view code) { return is_currency_code(code) && (!usable || usable(code)); };
  // A byte-order mark and white space may come first; the first sign decides the format.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  if (text[first] == '<') return read_ecb(text, accept);
  if (text[first] == '{') return read_json(text, accept);
  return {};
}

std::string_view rate_feed_source(RateFeedFormat format) {
  switch (format) {
    case RateFeedFormat::None:
      return {};
    case RateFeedFormat::RateFile:
      return "rate file";
    case RateFeedFormat::EcbXml:
      return "ECB";
    case RateFeedFormat::ExchangeRatesJson:
      return "Coinbase";
  }
  return {};
}

}  // namespace sumlet
