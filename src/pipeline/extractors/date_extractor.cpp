// SPDX-License-Identifier: MIT
#include "pipeline/extractors/date_extractor.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "context/data_context.h"
#include "context/line_hint.h"
#include "dates/civil.h"
#include "dates/date_words.h"
#include "pipeline/extractors/candidate_priority.h"
#include "text/line_words.h"

namespace sumlet {

namespace {

using Word = DateExtractor::Word;
using WordInfo = DateExtractor::WordInfo;

// The first part of every IANA region name: only such words are looked up
// as the start of one, so "km/h" costs no search of the zone list.
constexpr std::array<std::string_view, 11> kIanaAreas = {
    "africa", "america", "antarctica", "arctic", "asia", "atlantic", "australia", "europe", "indian", "pacific", "etc"};

// A word of the line: one of the date vocabulary's phrases, or a piece the
// word ranger cut (a run of digits, an operator character, other text).
struct Token {
  std::size_t start = 0;
  std::size_t end = 0;
  const WordInfo* word = nullptr;
  std::string_view text;
  bool digits = false;
  bool spaced = true;  // white space or the line's start before it
};

// The phrases that open with a unit's word: "days until", "time since".
bool starts_with_unit_word(const WordInfo& info) {
  return info.word == Word::Phrase && (info.name.starts_with("days_") || info.name.starts_with("time_"));
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Two points with a digit before each: where a dotted date ("17.12.2026") may be.
bool has_dotted_shape(std::string_view text) {
  const std::size_t first = text.find('.');
  return first != std::string_view::npos && first > 0 && text.find('.', first + 1) != std::string_view::npos;
}

// Two slashes: where a slashed date ("15/08/1990") may be.
bool has_slashed_shape(std::string_view text) {
  const std::size_t first = text.find('/');
  return first != std::string_view::npos && text.find('/', first + 1) != std::string_view::npos;
}

// Four digits, a hyphen and a digit: where an ISO date may start.
bool has_iso_shape(std::string_view text) {
  for (std::size_t at = text.find('-'); at != std::string_view::npos; at = text.find('-', at + 1)) {
    if (at >= 4 && at + 1 < text.size() && all_digits(text.substr(at - 4, 4)) && text[at + 1] >= '0' &&
        text[at + 1] <= '9') {
      return true;
    }
  }
  return false;
}

struct Found {
  std::int64_t value = 0;
  std::size_t end = 0;    // the token after it
  bool missing = false;   // a date written as one whose day does not exist ("Feb 30")
  bool yearless = false;  // a month and day whose year was left out
};

struct FoundZone {
  InternedText zone;
  std::size_t end = 0;
};

struct FoundMoment {
  Moment moment;
  std::size_t end = 0;
  bool missing = false;
  bool yearless = false;
};

// The day, or a missing one when the month has no such day but the form is a date's.
std::optional<Found> day_found(std::int64_t year, int month, int day, std::size_t end) {
  if (auto days = checked_days(year, month, day)) return Found{*days, end};
  if (month >= 1 && month <= 12 && day >= 1 && day <= 31) return Found{0, end, true};
  return std::nullopt;
}

// A month and day written without a year: this year's, or for Feb 29 the next year that has one.
std::optional<Found> yearless_day(std::int64_t this_year, int month, int day, std::size_t end) {
  constexpr std::int64_t kLeapCycle = 8;  // the most years between two Feb 29ths
  for (std::int64_t year = this_year; year <= this_year + kLeapCycle; ++year) {
    if (auto days = checked_days(year, month, day)) return Found{*days, end, false, true};
  }
  return day_found(this_year, month, day, end);
}

// One line's tokens read left to right into candidate elements.
class LineParser {
 public:
  LineParser(std::vector<Token> tokens, const Substr& line, const Clock& clock, bool dotted_dates,
             const DataContext& data)
      : tokens_(std::move(tokens)), line_(line), clock_(clock), dotted_dates_(dotted_dates), data_(data) {}

  ElementList parse();

 private:
  std::size_t size() const { return tokens_.size(); }
  bool is(std::size_t i, Word word) const {
    return i < size() && tokens_[i].word != nullptr && tokens_[i].word->word == word;
  }
  bool punct(std::size_t i, char c) const {
    return i < size() && tokens_[i].word == nullptr && tokens_[i].text.size() == 1 && tokens_[i].text[0] == c;
  }
  bool glued(std::size_t i) const { return i < size() && !tokens_[i].spaced; }
  // A number of so many digits at i.
  std::optional<int> number(std::size_t i, std::size_t min_digits, std::size_t max_digits) const;
  // Whether the number at i begins a token of its own rather than continuing
  // one ("1.3", "x19", "12:30:45").
  bool stands_alone(std::size_t i) const;
  // Whether a number goes on at i ("2026.5", "15:30,5"): then what came before is no date or time.
  bool number_goes_on(std::size_t i) const;
  // The digits each part of a numeric date may have, at least and at most.
  struct PartDigits {
    std::size_t min, max;
  };
  // Three numbers standing alone at i, glued by `separator` and of the digits given ("2026-12-17",
  // "17.12.2026"), with no number going on after them.
  std::optional<std::array<int, 3>> numeric_date_parts(std::size_t i, char separator,
                                                       const std::array<PartDigits, 3>& digits) const;

  std::optional<Found> date_at(std::size_t i) const;
  std::optional<Found> iso_date_at(std::size_t i) const;
  // "17.12.2026", where the number format writes dates so.
  std::optional<Found> dotted_date_at(std::size_t i) const;
  // "15/08/1990", "8/15/1990": day or month first, as the numbers allow.
  std::optional<Found> slashed_date_at(std::size_t i) const;
  std::optional<Found> year_after(std::size_t i) const;
  // A time of day: its seconds since midnight.
  std::optional<Found> time_at(std::size_t i, bool after_t = false) const;
  std::optional<FoundZone> zone_at(std::size_t i) const;
  std::optional<FoundZone> iana_at(std::size_t i) const;
  std::optional<FoundMoment> moment_at(std::size_t i) const;

  void emit(std::size_t first, std::size_t end, Value value, AttrKind kind);
  // The steps of parsing: each emits what stands at i and answers the token
  // after it, or none where nothing it reads stands there.
  std::optional<std::size_t> word_at(std::size_t i);
  // A date phrase where it means one: "days until", "3 days ago".
  std::optional<std::size_t> phrase_at(std::size_t i, const WordInfo& word);
  // "and" or "to" between two dates, "in" before a duration or a zone.
  std::optional<std::size_t> joining_word_at(std::size_t i, const WordInfo& word);
  // "time" after a conversion word: the form a duration is shown in ("3.75 hours as time").
  std::optional<std::size_t> timespan_at(std::size_t i);
  // "in 3 days", "in 2 hours" opening a line: that long from now.
  bool opens_time_from_now(std::size_t i) const;
  std::optional<std::size_t> emitted_moment_at(std::size_t i);
  // A conversion word and a zone at i, or after up to two plain words ("is it in Tokyo").
  bool zone_follows(std::size_t i) const {
    for (std::size_t at = i; at < i + 3 && at < size(); ++at) {
      if (is(at, Word::Convert)) return zone_at(at + 1).has_value();
      if (tokens_[at].word != nullptr || tokens_[at].digits) return false;
    }
    return false;
  }
  // "a" or "an", which count one before a unit.
  bool is_article(std::size_t i) const {
    if (i >= size() || tokens_[i].word != nullptr) return false;
    const std::string_view text = tokens_[i].text;
    return text == "a" || text == "an" || text == "A" || text == "An";
  }
  // Whether the phrase at i stands where it can mean a date (DateExtractor::Place).
  bool placed(std::size_t i, const WordInfo& word, bool seen_moment) const;

  std::vector<Token> tokens_;
  Substr line_;
  const Clock& clock_;
  bool dotted_dates_;
  const DataContext& data_;
  ElementList found_;
  bool seen_moment_ = false;
  // After "days between" an "and", after "days from" a "to" separates the
  // dates; Word::Phrase while none is expected.
  Word separator_ = Word::Phrase;
};

std::optional<int> LineParser::number(std::size_t i, std::size_t min_digits, std::size_t max_digits) const {
  if (i >= size() || !tokens_[i].digits) return std::nullopt;
  std::string_view text = tokens_[i].text;
  if (text.size() < min_digits || text.size() > max_digits) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool LineParser::stands_alone(std::size_t i) const {
  if (i == 0 || tokens_[i].spaced) return true;
  const Token& before = tokens_[i - 1];
  if (before.word != nullptr || before.text.size() != 1) return false;
  return std::string_view("(+-*/^=").find(before.text[0]) != std::string_view::npos;
}

bool LineParser::number_goes_on(std::size_t i) const {
  if (!glued(i)) return false;
  if (tokens_[i].digits) return true;
  return (punct(i, '.') || punct(i, ',') || punct(i, ':')) && glued(i + 1) && tokens_[i + 1].digits;
}

std::optional<std::array<int, 3>> LineParser::numeric_date_parts(std::size_t i, char separator,
                                                                 const std::array<PartDigits, 3>& digits) const {
  if (!stands_alone(i)) return std::nullopt;
  std::array<int, 3> parts{};
  for (std::size_t part = 0; part < parts.size(); ++part) {
    const std::size_t at = i + 2 * part;
    if (part > 0 && (!punct(at - 1, separator) || !glued(at - 1) || !glued(at))) return std::nullopt;
    const std::optional<int> value = number(at, digits[part].min, digits[part].max);
    if (!value) return std::nullopt;
    parts[part] = *value;
  }
  if (number_goes_on(i + 5)) return std::nullopt;
  return parts;
}

std::optional<Found> LineParser::iso_date_at(std::size_t i) const {
  const auto parts = numeric_date_parts(i, '-', {{{4, 4}, {1, 2}, {1, 2}}});
  if (!parts) return std::nullopt;
  const auto [year, month, day] = *parts;
  // Written as a date, it is one even where no such month or day exists: "2026-13-01" is no subtraction.
  if (std::optional<Found> found = day_found(year, month, day, i + 5)) return found;
  return Found{0, i + 5, true};
}

std::optional<Found> LineParser::dotted_date_at(std::size_t i) const {
  if (!dotted_dates_) return std::nullopt;
  const auto parts = numeric_date_parts(i, '.', {{{1, 2}, {1, 2}, {4, 4}}});
  if (!parts) return std::nullopt;
  const auto [day, month, year] = *parts;
  return day_found(year, month, day, i + 5);
}

// Written with its year, a slashed date is no division: 15/08/1990 is 0.00 to nobody. Day and month come in the
// order their numbers allow (a number over 12 is the day); where either could be the month ("3/4/2026": March 4
// or April 3), the line has no answer rather than a guess.
std::optional<Found> LineParser::slashed_date_at(std::size_t i) const {
  const auto parts = numeric_date_parts(i, '/', {{{1, 2}, {1, 2}, {4, 4}}});
  if (!parts) return std::nullopt;
  const auto [first, second, year] = *parts;
  constexpr int kMonths = 12;
  const bool day_first = first > kMonths && second <= kMonths;
  const bool month_first = second > kMonths && first <= kMonths;
  std::optional<Found> found;
  if (day_first || first == second) found = day_found(year, second, first, i + 5);
  if (month_first) found = day_found(year, first, second, i + 5);
  if (!found && first <= kMonths && second <= kMonths) {
    const auto day = [](int month, int day) { return std::string(month_name(month)) + " " + std::to_string(day); };
    data_.note_hint({LineHint::Reason::AmbiguousDate, day(first, second), day(second, first)});
  }
  // Written as a date, it is one even where no such day exists or either order could be meant.
  return found ? found : Found{0, i + 5, true};
}

// ", 2026", ",2026" or " 2026" after a month and day.
std::optional<Found> LineParser::year_after(std::size_t i) const {
  const bool comma = punct(i, ',') && glued(i);
  std::size_t at = comma ? i + 1 : i;
  auto year = number(at, 4, 4);
  if (!year || !(comma || tokens_[at].spaced) || number_goes_on(at + 1)) return std::nullopt;
  return Found{*year, at + 1};
}

std::optional<Found> LineParser::date_at(std::size_t i) const {
  if (i >= size()) return std::nullopt;
  if (is(i, Word::Today)) return Found{clock_.today(), i + 1};
  if (is(i, Word::Tomorrow)) return Found{clock_.today() + 1, i + 1};
  if (is(i, Word::Yesterday)) return Found{clock_.today() - 1, i + 1};
  if ((is(i, Word::Next) || is(i, Word::Last)) && is(i + 1, Word::Weekday)) {
    const int weekday = tokens_[i + 1].word->number;
    return Found{is(i, Word::Next) ? next_weekday(clock_.today(), weekday) : last_weekday(clock_.today(), weekday),
                 i + 2};
  }
  if (auto iso = iso_date_at(i)) return iso;
  if (auto dotted = dotted_date_at(i)) return dotted;
  if (auto slashed = slashed_date_at(i)) return slashed;

  // Read from the clock only for a date written without its year: a line that
  // never reads it may be answered again at any other moment.
  const auto this_year = [this] { return civil_from_days(clock_.today()).year; };
  // "March 3", "Mar 3rd, 2026".
  if (is(i, Word::Month)) {
    const int month = tokens_[i].word->number;
    auto day = number(i + 1, 1, 2);
    if (!day) return std::nullopt;
    std::size_t end = i + 2;
    if (is(end, Word::Ordinal) && glued(end)) ++end;
    auto written = year_after(end);
    if (!written && number_goes_on(end)) return std::nullopt;
    if (!written) return yearless_day(this_year(), month, *day, end);
    return day_found(written->value, month, *day, written->end);
  }
  // "3 March 2026", "3rd of March".
  if (stands_alone(i)) {
    auto day = number(i, 1, 2);
    if (!day) return std::nullopt;
    std::size_t at = i + 1;
    if (is(at, Word::Ordinal) && glued(at)) ++at;
    if (is(at, Word::Of)) ++at;
    if (!is(at, Word::Month)) return std::nullopt;
    const int month = tokens_[at].word->number;
    std::size_t end = at + 1;
    auto written = year_after(end);
    if (!written) return yearless_day(this_year(), month, *day, end);
    return day_found(written->value, month, *day, written->end);
  }
  return std::nullopt;
}

std::optional<Found> LineParser::time_at(std::size_t i, bool after_t) const {
  if (is(i, Word::Noon)) return Found{12 * 3600, i + 1};
  if (is(i, Word::Midnight)) return Found{0, i + 1};
  if (i >= size() || (!after_t && !stands_alone(i))) return std::nullopt;
  auto hour = number(i, 1, 2);
  if (!hour) return std::nullopt;
  std::size_t end = i + 1;
  int minute = 0;
  int second = 0;
  bool colon = false;
  // "15:30", and "3.30 pm" as the British write it, which is a time only with am or pm.
  const bool point = punct(end, '.') && glued(end) && glued(end + 1) && number(end + 1, 2, 2) &&
                     (is(end + 2, Word::Am) || is(end + 2, Word::Pm));
  if ((punct(end, ':') || point) && glued(end) && glued(end + 1)) {
    auto minutes = number(end + 1, 2, 2);
    if (!minutes) return std::nullopt;
    minute = *minutes;
    colon = true;
    end += 2;
    if (punct(end, ':') && glued(end) && glued(end + 1)) {
      auto seconds = number(end + 1, 2, 2);
      if (!seconds) return std::nullopt;
      second = *seconds;
      end += 2;
    }
  }
  if (is(end, Word::Am) || is(end, Word::Pm)) {
    if (*hour < 1 || *hour > 12) return std::nullopt;
    *hour = *hour % 12 + (is(end, Word::Pm) ? 12 : 0);
    ++end;
  } else if (!colon || *hour > 23) {
    return std::nullopt;
  }
  if (minute > 59 || second > 59 || number_goes_on(end)) return std::nullopt;
  return Found{*hour * 3600 + minute * 60 + second, end};
}

std::optional<FoundZone> LineParser::iana_at(std::size_t i) const {
  if (i >= size() || tokens_[i].digits || !punct(i + 1, '/') || !glued(i + 1) || !glued(i + 2)) return std::nullopt;
  const std::string area = to_lower(tokens_[i].text);
  if (std::find(kIanaAreas.begin(), kIanaAreas.end(), area) == kIanaAreas.end()) return std::nullopt;
  std::size_t end = i + 1;
  // The longest IANA names have seven pieces ("America/Port-au-Prince"); no longer run is looked up.
  while (end < size() && end < i + 9 && glued(end)) ++end;
  // The longest run of glued pieces that names a zone: "America/Port-au-Prince".
  for (std::size_t last = end; last > i + 2; --last) {
    std::string_view text = line_.text.substr(tokens_[i].start, tokens_[last - 1].end - tokens_[i].start);
    if (auto zone = clock_.zones().find_iana(text)) return FoundZone{*zone, last};
  }
  return std::nullopt;
}

std::optional<FoundZone> LineParser::zone_at(std::size_t i) const {
  if (is(i, Word::Zone)) {
    InternedText zone = *tokens_[i].word->zone;
    std::size_t end = i + 1;
    // "UTC+9", "GMT-3:30".
    const std::string& name = zone.str();
    if ((name == "UTC" || name == "GMT") && (punct(end, '+') || punct(end, '-')) && glued(end) && glued(end + 1)) {
      const int sign = punct(end, '-') ? -1 : 1;
      if (auto hours = number(end + 1, 1, 2)) {
        int minutes = 0;
        std::size_t after = end + 2;
        if (punct(after, ':') && glued(after) && glued(after + 1)) {
          if (auto written = number(after + 1, 2, 2)) {
            minutes = *written;
            after += 2;
          }
        }
        if (auto offset = TimeZones::fixed_offset(sign, *hours, minutes)) return FoundZone{*offset, after};
      }
    }
    return FoundZone{zone, end};
  }
  return iana_at(i);
}

std::optional<FoundMoment> LineParser::moment_at(std::size_t i) const {
  FoundMoment found;
  Moment& moment = found.moment;
  if (auto date = date_at(i)) {
    moment.day = date->value;
    found.end = date->end;
    found.yearless = date->yearless;
    if (date->missing) {
      found.missing = true;
      return found;
    }
    std::optional<Found> time;
    if (is(found.end, Word::At)) {
      time = time_at(found.end + 1);
    } else if (glued(found.end) && tokens_[found.end].word == nullptr &&
               (tokens_[found.end].text == "T" || tokens_[found.end].text == "t") && glued(found.end + 1)) {
      time = time_at(found.end + 1, true);  // ISO's "2026-12-16T09:00"
    } else {
      time = time_at(found.end);
    }
    if (time) {
      moment.kind = Moment::Kind::DateTime;
      moment.second = time->value;
      found.end = time->end;
    }
  } else if (auto time = time_at(i)) {
    moment.kind = Moment::Kind::Time;
    moment.day = clock_.today();
    moment.second = time->value;
    found.end = time->end;
    // "3pm tomorrow", "9:00 on Mar 3".
    std::size_t at = is(found.end, Word::At) ? found.end + 1 : found.end;
    if (auto day = date_at(at); day && !day->missing) {
      moment.kind = Moment::Kind::DateTime;
      moment.day = day->value;
      found.end = day->end;
    }
  } else if (is(i, Word::Now) || (is(i, Word::Time) && zone_follows(i + 1))) {
    // The current time; "time" only where a zone follows ("time in Tokyo", "what time is it in
    // Tokyo"), since the word is common in prose.
    return FoundMoment{clock_.now(), i + 1};
  } else if (auto zone = zone_at(i); zone && is(zone->end, Word::Time) && zone->zone.str() != TimeZones::kLocal) {
    return FoundMoment{clock_.in_zone(clock_.now(), zone->zone), zone->end + 1};  // "Tokyo time"
  } else {
    return std::nullopt;
  }
  if (!moment.has_clock()) return found;
  if (auto zone = zone_at(found.end)) {
    if (zone->zone.str() != TimeZones::kLocal) {
      moment.zone = zone->zone;
      // A time of day named in a zone falls on that zone's today.
      if (moment.kind == Moment::Kind::Time) moment.day = clock_.today(zone->zone);
    }
    found.end = zone->end;
    if (is(found.end, Word::Time)) ++found.end;  // "3pm London time"
  }
  return found;
}

void LineParser::emit(std::size_t first, std::size_t end, Value value, AttrKind kind) {
  value.set(AttrKey::priority, candidate_priority::kDate);
  const std::size_t start = tokens_[first].start;
  found_.elements.push_back(Element{
      std::move(value), AttrText::with_substr_of_kind(Substr{line_.text, start, tokens_[end - 1].end - start}, kind)});
}

bool LineParser::placed(std::size_t i, const WordInfo& word, bool seen_moment) const {
  switch (word.place) {
    case DateExtractor::Place::Anywhere:
      return true;
    case DateExtractor::Place::AfterQuantity:
      // "3 days ago", "1.5 hours from now", "a week ago": a number, then a unit's word.
      return i >= 2 && tokens_[i - 1].word == nullptr && !tokens_[i - 1].digits &&
             (tokens_[i - 2].digits || is_article(i - 2));
    case DateExtractor::Place::BeforeMoment: {
      auto moment = moment_at(i + 1);
      return moment && !moment->missing;
    }
    case DateExtractor::Place::AfterConversion:
      // "1700000000 to date", "now in unix": the conversion's target, ending the line or a group.
      return i > 0 && is(i - 1, Word::Convert) && (i + 1 == size() || punct(i + 1, ')'));
    case DateExtractor::Place::BeforeNumber:
      // "fromunix(1700000000)", "from unix 1700000000".
      return i + 1 < size() && (tokens_[i + 1].digits || punct(i + 1, '('));
    case DateExtractor::Place::AfterMoment:
      // "Mar 3 weekday", "(today + 3 days) weekday".
      return i > 0 &&
             ((seen_moment && !found_.empty() && found_.elements.back().attr_text.substr.end() == tokens_[i - 1].end) ||
              punct(i - 1, ')'));
  }
  return false;
}

Value date_word_value(std::string_view word) {
  Value value;
  value.set(AttrKey::date_word, InternedText(word));
  return value;
}

std::optional<std::size_t> LineParser::phrase_at(std::size_t i, const WordInfo& word) {
  if (!placed(i, word, seen_moment_)) return std::nullopt;
  if (word.name == date_word::kDaysBetween) separator_ = Word::And;
  if (word.name == date_word::kDaysFrom) separator_ = Word::Convert;
  if (word.place == DateExtractor::Place::AfterQuantity && is_article(i - 2)) {
    emit(i - 2, i - 1, Value().with_int(1), AttrKind::Number);  // "a week ago" is one week
  }
  emit(i, i + 1, date_word_value(word.name), AttrKind::Func);
  return i + 1;
}

bool LineParser::opens_time_from_now(std::size_t i) const {
  return is(i, Word::Convert) && to_lower(tokens_[i].text) == "in" && (i == 0 || punct(i - 1, '(')) && i + 2 < size() &&
         tokens_[i + 1].digits && tokens_[i + 2].word == nullptr && !tokens_[i + 2].digits &&
         (i + 3 == size() || punct(i + 3, ')'));
}

std::optional<std::size_t> LineParser::joining_word_at(std::size_t i, const WordInfo& word) {
  if (opens_time_from_now(i)) {
    emit(i, i + 1, date_word_value(date_word::kInTime), AttrKind::Func);
    return i + 1;
  }
  if (separator_ == word.word && (word.word == Word::And || to_lower(tokens_[i].text) == "to")) {
    separator_ = Word::Phrase;
    emit(i, i + 1, date_word_value(date_word::kAnd), AttrKind::Op);
    return i + 1;
  }
  // A conversion into a zone, of a moment or of what comes before.
  if (word.word == Word::Convert && (seen_moment_ || is(i - 1, Word::Prev) || punct(i - 1, ')'))) {
    if (auto zone = zone_at(i + 1)) {
      Value value;
      value.set(AttrKey::zone, zone->zone);
      emit(i + 1, zone->end, std::move(value), AttrKind::Unit);
      return zone->end;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> LineParser::timespan_at(std::size_t i) {
  // "3.75 hours as time": the form a duration is shown in.
  const WordInfo target{Word::Time, 0, std::nullopt, {}, DateExtractor::Place::AfterConversion};
  if (!placed(i, target, seen_moment_) || zone_follows(i + 1)) return std::nullopt;
  emit(i, i + 1, date_word_value(date_word::kTimespan), AttrKind::Func);
  return i + 1;
}

std::optional<std::size_t> LineParser::word_at(std::size_t i) {
  const WordInfo* word = tokens_[i].word;
  if (word == nullptr) return std::nullopt;
  switch (word->word) {
    case Word::Phrase:
      return phrase_at(i, *word);
    case Word::And:
    case Word::Convert:
      return joining_word_at(i, *word);
    case Word::Time:
      return timespan_at(i);
    default:
      return std::nullopt;
  }
}

std::optional<std::size_t> LineParser::emitted_moment_at(std::size_t i) {
  auto moment = moment_at(i);
  if (!moment) return std::nullopt;
  // A day that does not exist answers nothing rather than the numbers in it.
  Value value = moment->missing ? Value::with_error() : moment->moment.to_value();
  if (moment->yearless && !moment->missing) value.set(AttrKey::year_implied, std::int64_t{1});
  emit(i, moment->end, std::move(value), AttrKind::Number);
  seen_moment_ = true;
  return moment->end;
}

ElementList LineParser::parse() {
  for (std::size_t i = 0; i < size();) {
    std::optional<std::size_t> next = word_at(i);
    if (!next) next = emitted_moment_at(i);
    i = next.value_or(i + 1);
  }
  // Articles are emitted after the words that follow them.
  std::stable_sort(found_.elements.begin(), found_.elements.end(), [](const Element& a, const Element& b) {
    return a.attr_text.substr.start < b.attr_text.substr.start;
  });
  return std::move(found_);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_number_char(char c) { return is_digit(c) || c == '.' || c == ',' || c == ' ' || c == '\t'; }

// The number in [start, end) once the white space and commas around it are
// dropped, as the number extractor reads digits grouped by them.
std::optional<Element> number_between(std::string_view line, std::size_t start, std::size_t end) {
  while (start < end && (line[start] == ' ' || line[start] == '\t' || line[start] == ',')) ++start;
  while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == ',')) --end;
  if (start == end || std::none_of(line.begin() + static_cast<std::ptrdiff_t>(start),
                                   line.begin() + static_cast<std::ptrdiff_t>(end), is_digit)) {
    return std::nullopt;
  }
  std::string digits;
  for (std::size_t at = start; at < end; ++at) {
    if (line[at] != ' ' && line[at] != '\t' && line[at] != ',') digits.push_back(line[at]);
  }
  std::optional<Decimal> number = Decimal::parse(digits);
  if (!number) return std::nullopt;
  Value value = Value().with_number(*number);
  value.set(AttrKey::priority, candidate_priority::kDate);
  return Element{std::move(value), AttrText::with_substr_of_kind(Substr{line, start, end - start}, AttrKind::Number)};
}

// The number extractor reads digits across white space and commas, so a
// number written right after a date or time ending in digits ("Mar 3 1,500",
// "10:15 5") or right before one beginning with them was read together with
// it and lost to it: such numbers are given back on their own.
void restore_numbers(ElementList& found, std::string_view line) {
  ElementList numbers;
  for (std::size_t k = 0; k < found.size(); ++k) {
    const Substr& range = found.elements[k].attr_text.substr;
    if (range.len == 0) continue;
    const std::size_t floor = k == 0 ? 0 : found.elements[k - 1].attr_text.substr.end();
    const std::size_t ceiling = k + 1 < found.size() ? found.elements[k + 1].attr_text.substr.start : line.size();
    if (is_digit(line[range.start])) {
      std::size_t start = range.start;
      while (start > floor && is_number_char(line[start - 1])) --start;
      if (auto number = number_between(line, start, range.start)) numbers.elements.push_back(std::move(*number));
    }
    if (is_digit(line[range.end() - 1])) {
      std::size_t end = range.end();
      while (end < ceiling && is_number_char(line[end])) ++end;
      if (auto number = number_between(line, range.end(), end)) numbers.elements.push_back(std::move(*number));
    }
  }
  if (numbers.empty()) return;
  found.elements.insert(found.elements.end(), std::make_move_iterator(numbers.elements.begin()),
                        std::make_move_iterator(numbers.elements.end()));
  std::sort(found.elements.begin(), found.elements.end(),
            [](const Element& a, const Element& b) { return a.attr_text.substr.start < b.attr_text.substr.start; });
}

// Whether any word could begin a date or time: most lines have none, and
// then only their phrase lookups and two byte scans are spent.
bool may_hold_moment(const std::vector<PhraseMatch>& matches,
                     const std::unordered_map<InternedText, WordInfo, InternedText::Hash>& words, const Substr& substr,
                     bool dotted_dates) {
  const std::string_view text = substr.str();
  for (const PhraseMatch& match : matches) {
    const Word word = words.at(match.key).word;
    // A conversion word may open "in 3 days".
    if (word == Word::Convert) {
      const std::string_view before = text.substr(0, match.substr.start - substr.start);
      const std::size_t last = before.find_last_not_of(" \t");
      if (last == std::string_view::npos || before[last] == '(') return true;
    }
    switch (word) {
      case Word::At:
      case Word::Of:
      case Word::Ordinal:
      case Word::Convert:
      case Word::And:
      case Word::Prev:
        break;
      default:
        return true;
    }
  }
  return text.find(':') != std::string_view::npos || has_iso_shape(text) || has_slashed_shape(text) ||
         (dotted_dates && has_dotted_shape(text));
}

}  // namespace

DateExtractor::DateExtractor(const Localizer& localizer, std::shared_ptr<const Clock> clock)
    : clock_(std::move(clock)) {
  static constexpr std::array<std::string_view, 12> kMonths = {"january",   "february", "march",    "april",
                                                               "may",       "june",     "july",     "august",
                                                               "september", "october",  "november", "december"};
  static constexpr std::array<std::string_view, 7> kWeekdays = {"monday", "tuesday",  "wednesday", "thursday",
                                                                "friday", "saturday", "sunday"};
  // ORDER: the first registration of a phrase wins.
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    add_words(localizer, kMonths[m], WordInfo{Word::Month, static_cast<int>(m) + 1});
  }
  for (std::size_t d = 0; d < kWeekdays.size(); ++d) {
    add_words(localizer, kWeekdays[d], WordInfo{Word::Weekday, static_cast<int>(d)});
  }
  add_words(localizer, "today", WordInfo{Word::Today});
  add_words(localizer, "tomorrow", WordInfo{Word::Tomorrow});
  add_words(localizer, "yesterday", WordInfo{Word::Yesterday});
  // "now" is the current time anywhere; "time" only before a zone.
  add_phrase("now", WordInfo{Word::Now});
  add_words(localizer, "current_time", WordInfo{Word::Time});
  add_words(localizer, "noon", WordInfo{Word::Noon});
  add_words(localizer, "midnight", WordInfo{Word::Midnight});
  add_words(localizer, "am", WordInfo{Word::Am});
  add_words(localizer, "pm", WordInfo{Word::Pm});
  add_words(localizer, "next", WordInfo{Word::Next});
  add_words(localizer, "last", WordInfo{Word::Last});
  add_words(localizer, "at", WordInfo{Word::At});
  add_words(localizer, "ordinal", WordInfo{Word::Ordinal});
  add_phrase("of", WordInfo{Word::Of});
  add_phrase("and", WordInfo{Word::And});
  add_words(localizer, "conversion", WordInfo{Word::Convert});
  add_words(localizer, "prev", WordInfo{Word::Prev});
  // The phrases the date stage reduces; their names are its date words.
  const std::pair<std::string_view, Place> date_words[] = {
      {date_word::kDaysUntil, Place::Anywhere},       {date_word::kDaysSince, Place::Anywhere},
      {date_word::kDaysBetween, Place::Anywhere},     {date_word::kDaysFrom, Place::Anywhere},
      {date_word::kTimeUntil, Place::Anywhere},       {date_word::kTimeSince, Place::Anywhere},
      {date_word::kWeekdayOf, Place::Anywhere},       {date_word::kWeekday, Place::AfterMoment},
      {date_word::kAgo, Place::AfterQuantity},        {date_word::kFromNow, Place::AfterQuantity},
      {date_word::kAfter, Place::BeforeMoment},       {date_word::kBefore, Place::BeforeMoment},
      {date_word::kFrom, Place::BeforeMoment},        {date_word::kToDate, Place::AfterConversion},
      {date_word::kUnixTime, Place::AfterConversion}, {date_word::kTimespan, Place::AfterConversion},
      {date_word::kFromUnix, Place::BeforeNumber},
  };
  for (const auto& [word, place] : date_words) add_date_words(localizer, word, place);
  add_words(localizer, "local_time", WordInfo{Word::Zone, 0, InternedText(TimeZones::kLocal)});
  // Abbreviations are stored as written, so only upper case finds them ("EST",
  // not "est"); city names in lower case, found in any case.
  for (const ZoneName& name : TimeZones::abbreviations()) {
    add_phrase(name.phrase, WordInfo{Word::Zone, 0, InternedText(name.id)});
  }
  for (const ZoneName& name : TimeZones::cities()) {
    add_phrase(name.phrase, WordInfo{Word::Zone, 0, InternedText(name.id)});
  }
}

void DateExtractor::add_words(const Localizer& localizer, std::string_view key, WordInfo info) {
  for (std::string_view phrase : localizer.get_strings(std::string(key) + ".variants")) add_phrase(phrase, info);
}

void DateExtractor::add_date_words(const Localizer& localizer, std::string_view name, Place place) {
  // The name outlives the extractor: it is interned.
  add_words(localizer, name, WordInfo{Word::Phrase, 0, std::nullopt, InternedText(name).str(), place});
}

void DateExtractor::add_phrase(std::string_view phrase, WordInfo info) {
  // One key per meaning: phrases of the same word, zone or date word share it.
  std::string key = "date:" + std::to_string(static_cast<int>(info.word)) + ":" + std::to_string(info.number);
  if (info.zone) key += ":" + info.zone->str();
  if (!info.name.empty()) key += ":" + std::string(info.name);
  InternedText interned(key);
  words_.emplace(interned, std::move(info));
  // Vocabulary phrases are matched in any case, so they are stored lower-cased.
  detector_.add_phrase_for(key, words_.at(interned).word == Word::Zone ? std::string(phrase) : to_lower(phrase));
}

std::optional<ElementList> DateExtractor::extract(const ElementList& list, const EvalContext& context) const {
  if (list.empty()) return std::nullopt;
  const Substr& substr = list.elements.front().attr_text.substr;
  std::vector<PhraseMatch> matches = detector_.matches(substr);
  const bool dotted_dates = context.numbers.dotted_dates;
  if (!may_hold_moment(matches, words_, substr, dotted_dates)) return std::nullopt;

  // The word cache holds one line: a search of part of it takes the cache, so it is asked again after one.
  const LineWords* words = &LineWords::of(ranger_, substr);
  std::vector<Token> tokens;
  tokens.reserve(words->size());
  std::size_t next_match = 0;
  std::size_t previous_end = substr.start;
  for (std::size_t w = 0; w < words->size();) {
    Substr piece = words->word(substr, w);
    Token token;
    token.spaced = piece.start > previous_end || w == 0;
    const bool at_match = next_match < matches.size() && matches[next_match].substr.start == piece.start;
    // A phrase that opens with a number's unit is not one: "3 days from today" is three days, then "from today".
    if (at_match && !tokens.empty() && tokens.back().digits &&
        starts_with_unit_word(words_.at(matches[next_match].key))) {
      const std::size_t rest = piece.end();
      matches = detector_.matches(Substr{substr.text, rest, substr.end() - rest});
      next_match = 0;
      words = &LineWords::of(ranger_, substr);
      tokens.push_back(Token{piece.start, piece.end(), nullptr, piece.str(), false, piece.start > previous_end});
      previous_end = piece.end();
      ++w;
      continue;
    }
    if (at_match) {
      const PhraseMatch& match = matches[next_match++];
      token.start = match.substr.start;
      token.end = match.substr.end();
      token.word = &words_.at(match.key);
      token.text = match.substr.str();
      while (w < words->size() && words->word(substr, w).start < token.end) ++w;
    } else {
      token.start = piece.start;
      token.end = piece.end();
      token.text = piece.str();
      token.digits = all_digits(token.text);
      ++w;
    }
    previous_end = token.end;
    tokens.push_back(token);
  }
  ElementList found = LineParser(std::move(tokens), substr, *clock_, dotted_dates, context.data).parse();
  restore_numbers(found, substr.text);
  return found;
}

}  // namespace sumlet
