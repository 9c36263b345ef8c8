// SPDX-License-Identifier: MIT
#include "dates/moment_text.h"

#include <cstdio>

namespace sumlet {

namespace {

// Four-digit zero padding keeps years below 1000 in the engine's form: year 5 prints as 0005.
std::string date_text(std::int64_t day) {
  const CivilDate date = civil_from_days(day);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s, %s %d, %04lld", std::string(weekday_short_name(weekday_of(day))).c_str(),
                std::string(month_short_name(date.month)).c_str(), date.day, static_cast<long long>(date.year));
  return buf;
}

// Seconds are shown only when the value is not a whole minute. Callers pass a second within a day,
// so hours stay below 24.
std::string clock_text(std::int64_t second) {
  char buf[64];
  if (second % 60 == 0) {
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(second / 3600),
                  static_cast<long long>(second / 60 % 60));
  } else {
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(second / 3600),
                  static_cast<long long>(second / 60 % 60), static_cast<long long>(second % 60));
  }
  return buf;
}

}  // namespace

std::string moment_text(const Moment& moment, const TimeZones& zones) {
  if (moment.kind == Moment::Kind::Date) return date_text(moment.day);
  // A time of day shows no date. When it crosses midnight, the shift suffix below shows that
  // instead.
  std::string text = moment.kind == Moment::Kind::DateTime ? date_text(moment.day) + " " : std::string();
  text += clock_text(moment.second);
  // The abbreviation is chosen for the moment's own wall-clock time, so daylight saving follows
  // its date.
  if (moment.zone) text += " " + zones.abbreviation(*moment.zone, moment.local_seconds());
  // A shift of -2 adds " (-2 days)", and a shift of 1 adds " (+1 day)". A date and time never gets
  // the suffix.
  if (moment.kind == Moment::Kind::Time && moment.shift != 0) {
    const std::int64_t days = moment.shift < 0 ? -moment.shift : moment.shift;
    text +=
        std::string(" (") + (moment.shift < 0 ? "-" : "+") + std::to_string(days) + (days == 1 ? " day)" : " days)");
  }
  return text;
}

std::string duration_text(std::int64_t seconds) {
  if (seconds == 0) return "0 s";
  std::string text = seconds < 0 ? "-" : "";
  // Negating in unsigned arithmetic gives even the most negative int64 a magnitude.
  std::uint64_t left = seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
  static constexpr std::pair<std::uint64_t, const char*> kParts[] = {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}};
  bool first = true;
  for (const auto& [size, name] : kParts) {
    // Parts that would be zero are skipped wherever they fall: 86460 gives "1 d 1 min".
    if (left < size) continue;
    if (!first) text += ' ';
    text += std::to_string(left / size) + " " + name;
    left %= size;
    first = false;
  }
  return text;
}

// "17:15", "2:15:30", "-0:45": hours without a day limit, seconds when there are some.
std::string clock_duration_text(std::int64_t seconds) {
  // Hours are not folded into days, so 90000 seconds show as "25:00". The sign is taken from the
  // original value.
  const std::uint64_t left =
      seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
  char text[48];
  const unsigned long long hours = left / 3600, minutes = left / 60 % 60, rest = left % 60;
  if (rest == 0) {
    std::snprintf(text, sizeof text, "%s%llu:%02llu", seconds < 0 ? "-" : "", hours, minutes);
  } else {
    std::snprintf(text, sizeof text, "%s%llu:%02llu:%02llu", seconds < 0 ? "-" : "", hours, minutes, rest);
  }
  return text;
}

std::optional<std::string> date_value_text(const Value& value, const TimeZones& zones) {
  // A value with no key in the date range is never date text; this is checked before anything
  // else.
  if (!value.has_key_in(kFirstDateKey, kLastDateKey)) return std::nullopt;
  if (auto moment = Moment::of(value)) {
    // Still waiting for a difference to be shown in a unit: "5 pm in m" has no value.
    if (value.name(AttrKey::unit) != nullptr) return "?";
    return moment_text(*moment, zones);
  }
  // Weekday numbers outside 0..6 are not shown as names and fall through to the duration check.
  if (auto weekday = value.integer(AttrKey::weekday); weekday && *weekday >= 0 && *weekday < 7) {
    return std::string(weekday_name(static_cast<int>(*weekday)));
  }
  // A duration shows mixed units only while it stays in seconds and in decimal:
  // converted ("in hours") or represented ("in hex"), it shows as any number.
  const std::string* unit = value.text(AttrKey::unit);
  std::optional<Decimal> number = value.number();
  std::optional<std::int64_t> style = value.integer(AttrKey::duration);
  if (style && number && unit != nullptr && *unit == "sec" && !value.integer(AttrKey::repr)) {
    // The number is rounded half away from zero to whole seconds: 1.5 becomes 2 and -1.5 becomes
    // -2. A number too large for int64 gives no text.
    if (auto seconds = number->round_dp(0, RoundingMode::HalfAwayFromZero).to_i64()) {
      // Any style other than Clock shows mixed units.
      return *style == static_cast<std::int64_t>(DurationStyle::Clock) ? clock_duration_text(*seconds)
                                                                       : duration_text(*seconds);
    }
  }
  return std::nullopt;
}

}  // namespace sumlet
