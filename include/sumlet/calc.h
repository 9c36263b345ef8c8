// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sumlet/calc_request.h"

namespace sumlet {

class CalcEngine;

struct CalcConfig {
  // A localized strings file layered over the built-in vocabulary.
  std::optional<std::string> locale_path;
  // The moment "now" and "today" stand for, a wall-clock time in the local
  // zone ("2026-12-16T09:00"); the system clock when absent.
  std::optional<std::string> now = std::nullopt;
  // The local time zone, an IANA name ("Europe/Lisbon"); the system's when absent.
  std::optional<std::string> time_zone = std::nullopt;
  // Keep a memo of the last document's lines for the next request. A caller
  // that makes one request (the command line) saves the memo's time and memory.
  bool remember_last_document = true;

  std::string debug_string() const;
};

// Whether ICU's locale data knows how the locale ("de_DE.UTF-8") writes
// numbers. A request naming one it does not know is read and shown in the
// point format.
bool knows_number_format(std::string_view locale);

// Whether the locale writes a decimal comma (read and shown as a request
// naming it reads and shows numbers); false for one ICU does not know.
bool writes_decimal_comma(std::string_view locale);

// The locale numbers are written in, as other programs find it: LC_ALL, then
// LC_NUMERIC, then LANG; empty when none is set.
std::string environment_locale();

// The kinds of feed of exchange rates the calculator reads.
enum class RatesFeedKind { None, RateFile, Ecb, Coinbase };

// What the calculator took from a feed of exchange rates.
struct RatesInfo {
  RatesFeedKind kind = RatesFeedKind::None;
  // How the user knows the source: "ECB", "Coinbase" or "rate file"; empty for None.
  std::string source;
  // The day the feed says its rates are of, YYYY-MM-DD; empty when it says none.
  std::string date;
  // Currencies taken, and entries passed over (malformed or reserved codes, unusable numbers, any beyond 10,000).
  std::size_t rates = 0;
  std::size_t skipped = 0;
};

// The engine's one entry point: evaluates whole documents, one result per
// line, with "prev" and "sum" carried from line to line within a request and
// nothing carried between requests but a memo of the last document's lines,
// which makes the next document's unchanged lines cheap without changing any
// answer. Single-threaded, the const calls included.
class Calc {
 public:
  Calc();
  // Throws std::invalid_argument when the configured time or zone cannot be read.
  static Calc with_config(const CalcConfig& config);
  Calc(Calc&&) noexcept;
  Calc& operator=(Calc&&) noexcept;
  ~Calc();

  // Never fails: a malformed request is answered with one error object.
  std::string calc_json(std::string_view request) const;
  CalcOutput calc(CalcInput input) const;
  // A request with an edit of the document the last edit left: answers the results that changed.
  CalcChanges calc_edit(CalcInput input) const;
  std::string calculate_format(std::string_view line, const FormatOptions& options) const;
  // Forgets the last document, so the next one is evaluated line by line in
  // full, as benchmarks of whole documents need.
  void forget_last_document();

  // Reads a feed of exchange rates, its format told from its content: the
  // calculator's rate file (JSON), the ECB's euro reference rates (XML) or
  // Coinbase's exchange rates (JSON). Its currencies become units, converting
  // through one common base with the other feeds' (see units/rate_book.h). A
  // feed read under a name replaces the one read before under that name, unless
  // it gives no rates: then the earlier rates stay. An empty name always adds.
  RatesInfo load_rates(std::string_view feed, std::string_view name = {});

 private:
  explicit Calc(std::unique_ptr<CalcEngine> engine);

  std::unique_ptr<CalcEngine> engine_;
};

}  // namespace sumlet
