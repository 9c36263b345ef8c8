// SPDX-License-Identifier: MIT
#include "units/rate_book.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace sumlet {

namespace {

// A higher rank is merged earlier, and earlier feeds keep their rates. Exchange JSON and None
// share the lowest rank, 0.
int rank(RateFeedFormat format) {
  switch (format) {
    case RateFeedFormat::EcbXml:
      return 2;
    case RateFeedFormat::RateFile:
      return 1;
    case RateFeedFormat::ExchangeRatesJson:
    case RateFeedFormat::None:
      break;
  }
  return 0;
}

// Rates stay in the order they were first added, and index_ maps each code to its position.
// Setting a code already present changes its rate but keeps its place.
class Table {
 public:
  std::vector<CurrencyRate> rates;
  std::string base;

  std::optional<Decimal> find(const std::string& code) const {
    auto it = index_.find(code);
    if (it == index_.end()) return std::nullopt;
    return rates[it->second].rate;
  }

  void set(const std::string& code, const Decimal& rate) {
    auto [it, added] = index_.try_emplace(code, rates.size());
    if (added) {
      rates.push_back({code, rate});
    } else {
      rates[it->second].rate = rate;
    }
  }

  bool has(const std::string& code) const { return index_.contains(code); }

 private:
  std::unordered_map<std::string, std::size_t> index_;
};

// True only for a rate that is present and strictly greater than zero, so a pivot never multiplies
// or divides by zero or a negative rate.
bool positive(const std::optional<Decimal>& rate) { return rate && !rate->is_zero() && !rate->is_negative(); }

// The feed's rates by code, a later entry for a code replacing an earlier one.
std::unordered_map<std::string, Decimal> rates_by_code(const RateFeed& feed) {
  std::unordered_map<std::string, Decimal> by_code;
  for (const CurrencyRate& rate : feed.rates) by_code.insert_or_assign(rate.code, rate.rate);
  // The feed's base is given rate 1 unless the feed lists a rate for it; try_emplace keeps a
  // listed rate.
  if (!feed.base.empty()) by_code.try_emplace(feed.base, Decimal::from_i64(1));
  return by_code;
}

// The currency through which the feed joins the table: its rate in the table and in the feed.
std::optional<std::pair<Decimal, Decimal>> pivot(const Table& table, const RateFeed& feed,
                                                 const std::unordered_map<std::string, Decimal>& feed_rates) {
  // Yields (table rate, feed rate) for a code that is positive in both. Codes are tried in order:
  // the feed's base, then the table's base, then the feed's codes in text order.
  auto both = [&](const std::string& code) -> std::optional<std::pair<Decimal, Decimal>> {
    if (code.empty()) return std::nullopt;
    std::optional<Decimal> in_table = table.find(code);
    auto in_feed = feed_rates.find(code);
    if (!positive(in_table) || in_feed == feed_rates.end() || !positive(in_feed->second)) return std::nullopt;
    return std::pair{*in_table, in_feed->second};
  };
  if (auto through = both(feed.base)) return through;
  if (auto through = both(table.base)) return through;
  for (const CurrencyRate& rate : feed.rates) {
    if (auto through = both(rate.code)) return through;
  }
  return std::nullopt;
}

}  // namespace

// Replacing an entry keeps its position. That matters, because position breaks ties between feeds
// of equal rank in combined.
void RateBook::put(const std::string& name, RateFeed feed) {
  if (!name.empty()) {
    for (Entry& entry : feeds_) {
      if (entry.name == name) {
        entry.feed = std::move(feed);
        return;
      }
    }
  }
  feeds_.push_back({name, std::move(feed)});
}

std::vector<CurrencyRate> RateBook::combined() const {
  // Indices are sorted by rank, highest first, then by position, latest first. Feeds [RateFile a,
  // EcbXml b, RateFile c] are merged as b, c, a.
  std::vector<std::size_t> order(feeds_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    const int rank_a = rank(feeds_[a].feed.format);
    const int rank_b = rank(feeds_[b].feed.format);
    return rank_a != rank_b ? rank_a > rank_b : a > b;
  });

  Table table;
  for (std::size_t i : order) {
    const RateFeed& feed = feeds_[i].feed;
    // An empty feed is skipped, so it can neither set the base nor join the table.
    if (feed.rates.empty()) continue;
    // The first feed with rates seeds the table and sets its base, adding the base at 1 when the
    // feed does not list it.
    if (table.rates.empty()) {
      for (const CurrencyRate& rate : feed.rates) table.set(rate.code, rate.rate);
      table.base = feed.base;
      if (!table.base.empty() && !table.has(table.base)) table.set(table.base, Decimal::from_i64(1));
      continue;
    }
    const std::unordered_map<std::string, Decimal> feed_rates = rates_by_code(feed);
    std::optional<std::pair<Decimal, Decimal>> through;
    if (feed.base.empty()) {
      // A feed without a base is taken to share the table's base, so its rates are copied as they
      // are.
      through = std::pair{Decimal::from_i64(1), Decimal::from_i64(1)};
    } else {
      through = pivot(table, feed, feed_rates);
    }
    if (!through) continue;
    // Equal pivot rates mean the two bases agree, so the division is skipped and rates are copied
    // exactly.
    const bool same_base = through->first == through->second;
    std::vector<const std::string*> codes;
    for (const CurrencyRate& rate : feed.rates) codes.push_back(&rate.code);
    if (!feed.base.empty()) codes.push_back(&feed.base);
    for (const std::string* code : codes) {
      // A code already in the table keeps its rate, so a feed merged earlier, and thus of higher
      // priority, wins. For example, with a EUR table holding USD at 1.08 and a USD feed giving
      // BTC at 0.00001, the pivot is (1.08, 1) and BTC becomes 0.0000108.
      if (table.has(*code)) continue;
      // Multiplying first keeps the digits of small rates that dividing first would round away.
      const Decimal& own = feed_rates.at(*code);
      std::optional<Decimal> rebased = own;
      if (!same_base) {
        rebased = own.checked_mul(through->first);
        if (rebased) rebased = rebased->checked_div(through->second);
      }
      // A code whose multiplication or division fails is left out.
      if (rebased) table.set(*code, *rebased);
    }
  }
  return std::move(table.rates);
}

}  // namespace sumlet
