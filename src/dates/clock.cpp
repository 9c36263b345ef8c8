// SPDX-License-Identifier: MIT
#include "dates/clock.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <charconv>
#include <chrono>
#include <stdexcept>

namespace sumlet {

namespace {

// Reads exactly `width` digits at `at`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t width) {
  // Width counts bytes from `at`. The bounds check comes first, so the read stays inside the text.
  // A non-digit among those bytes ("2a") makes from_chars stop short, and the read fails.
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + width, value);
  if (ec != std::errc() || end != text.data() + at + width) return std::nullopt;
  return value;
}

// Asks ICU for the host's zone ID. A null zone leaves the ID empty, and the return maps an empty
// ID to UTC, as it does Etc/Unknown.
InternedText host_zone() {
  std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  if (host) host->getID(id);
  std::string text;
  id.toUTF8String(text);
  // An unrecognised host zone is reported as "Etc/Unknown", which behaves as UTC.
  return InternedText(text.empty() || text == "Etc/Unknown" ? "UTC" : text);
}

}  // namespace

std::optional<std::pair<std::int64_t, bool>> parse_iso_local(std::string_view text) {
  bool utc = false;
  // A trailing Z is stripped before the fixed-position reads, so "2026-12-16Z" is a plain date in
  // UTC.
  if (text.ends_with('Z') || text.ends_with('z')) {
    utc = true;
    text.remove_suffix(1);
  }
  auto year = digits(text, 0, 4);
  auto month = digits(text, 5, 2);
  auto day = digits(text, 8, 2);
  // The three reads succeed only when the text has at least 10 bytes. That keeps the separator
  // checks at positions 4 and 7 in bounds.
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Range and calendar are checked here: year 0, month 13 and February 30 each give empty.
  std::optional<std::int64_t> days = checked_days(*year, *month, *day);
  if (!days) return std::nullopt;
  std::int64_t second = 0;
  if (text.size() > 10) {
    auto hour = digits(text, 11, 2);
    auto minute = digits(text, 14, 2);
    if ((text[10] != 'T' && text[10] != 't' && text[10] != ' ') || !hour || !minute || text[13] != ':') {
      return std::nullopt;
    }
    std::optional<int> sec = 0;
    // Seconds are read only when the text is exactly 19 bytes with a colon at position 16. Lengths
    // of 17, 18 or more than 19 fail, and exactly 16 means no seconds.
    if (text.size() > 16) {
      sec = text[16] == ':' && text.size() == 19 ? digits(text, 17, 2) : std::nullopt;
    } else if (text.size() != 16) {
      return std::nullopt;
    }
    if (!sec || *hour > 23 || *minute > 59 || *sec > 59) return std::nullopt;
    second = *hour * 3600 + *minute * 60 + *sec;
  } else if (text.size() != 10) {
    return std::nullopt;
  }
  // The result is wall-clock seconds, not yet an instant. "2026-12-16T09:00" is that day's count
  // times 86400 plus 32400, and the flag tells the caller whether a zone still applies.
  return std::pair{*days * kSecondsPerDay + second, utc};
}

Clock::Clock(std::shared_ptr<const TimeZones> zones, const std::optional<std::string>& now,
             const std::optional<std::string>& zone)
    : zones_(std::move(zones)), local_zone_(InternedText("UTC")) {
  // The local zone is settled before the fixed moment is read, because a moment without Z is
  // converted to UTC in that zone.
  if (zone) {
    // As ICU spells it first: looking a name up in any case reads ICU's whole list.
    std::optional<InternedText> found;
    if (zones_->known(*zone)) {
      found = InternedText(*zone);
    } else {
      found = zones_->find_iana(*zone);
    }
    if (!found) throw std::invalid_argument("unknown time zone '" + *zone + "' (an IANA name such as Europe/Lisbon)");
    local_zone_ = *found;
  } else {
    local_zone_ = host_zone();
  }
  if (now) {
    auto parsed = parse_iso_local(*now);
    if (!parsed) throw std::invalid_argument("cannot read the time '" + *now + "' (such as 2026-12-16T09:00)");
    fixed_utc_ = parsed->second ? parsed->first : zones_->utc_from_local(local_zone_, parsed->first);
  }
}

std::int64_t Clock::now_utc() const {
  if (fixed_utc_) return *fixed_utc_;
  // The counter advances only on the live path. With a fixed moment the answer never changes, so
  // live_reads stays 0. Relaxed order is enough for a plain counter.
  live_reads_.fetch_add(1, std::memory_order_relaxed);
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Moment Clock::now() const {
  Moment moment;
  moment.kind = Moment::Kind::DateTime;
  moment.set_local_seconds(zones_->local_from_utc(local_zone_, now_utc()));
  return moment;
}

std::int64_t Clock::today(InternedText zone) const {
  // Floor division keeps times before 1970 on the right day: local second -1 is day -1, not day 0.
  return floor_div(zones_->local_from_utc(zone, now_utc()), kSecondsPerDay);
}

std::int64_t Clock::utc_of(const Moment& moment) const {
  return zones_->utc_from_local(zone_of(moment), moment.local_seconds());
}

Moment Clock::in_zone(const Moment& moment, InternedText zone) const {
  const bool local = zone.str() == TimeZones::kLocal;
  Moment moved = moment;
  // Naming "local" clears the zone, so results do not show one. The conversion still uses the
  // local zone.
  moved.zone = local ? std::nullopt : std::optional<InternedText>(zone);
  moved.set_local_seconds(zones_->local_from_utc(local ? local_zone_ : zone, utc_of(moment)));
  return moved;
}

}  // namespace sumlet
