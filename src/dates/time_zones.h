// SPDX-License-Identifier: MIT
#pragma once

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "line/interned_text.h"

U_NAMESPACE_BEGIN
class BasicTimeZone;
U_NAMESPACE_END

namespace sumlet {

// A name users type for a zone and the zone it stands for.
struct ZoneName {
  const char* phrase;
  const char* id;  // an IANA name
};

// The zones the engine knows by name, and their rules through ICU. A zone is
// kept as a key: an IANA name ("Asia/Tokyo") or a fixed offset ("UTC+5:30").
class TimeZones {
 public:
  // The key "local" stands for the calculator's local zone; conversions into it
  // give times shown without a zone.
  static constexpr std::string_view kLocal = "local";

  TimeZones();
  ~TimeZones();
  TimeZones(const TimeZones&) = delete;
  TimeZones& operator=(const TimeZones&) = delete;

  // Abbreviations, matched as written ("EST"), and city names, matched in any case.
  static std::span<const ZoneName> abbreviations();
  static std::span<const ZoneName> cities();

  // The zone an IANA name typed in any case names ("europe/lisbon"); empty for none.
  std::optional<InternedText> find_iana(std::string_view name) const;
  // A fixed offset east of UTC, "UTC+9" or "UTC-3:30" as its key; empty beyond ±14 hours.
  static std::optional<InternedText> fixed_offset(int sign, int hours, int minutes);
  // Whether ICU knows the key (IANA names as ICU spells them, or fixed offsets).
  bool known(std::string_view key) const;

  // Seconds since the epoch (UTC) of a wall-clock time in the zone, counted in
  // seconds from 1970-01-01 00:00 of its calendar. A time skipped or repeated
  // by a daylight-saving change takes the offset in force before the change.
  std::int64_t utc_from_local(InternedText zone, std::int64_t local_seconds) const;
  std::int64_t local_from_utc(InternedText zone, std::int64_t utc_seconds) const;
  // What a time in the zone is shown with: "EST" or "EDT" where the table has
  // one, otherwise its offset ("UTC+4", "UTC-3:30").
  std::string abbreviation(InternedText zone, std::int64_t local_seconds) const;

 private:
  const icu::BasicTimeZone& zone(InternedText key) const;
  // The raw and daylight offsets in seconds at a UTC or wall-clock time.
  std::pair<std::int64_t, std::int64_t> offsets(InternedText key, std::int64_t seconds, bool local) const;

  struct Shown {
    const char* standard;
    const char* daylight;  // null: the zone keeps one abbreviation all year
  };
  std::unordered_map<std::string_view, Shown> shown_;
  // ICU zones are built on first use and kept: building one reads ICU's data.
  mutable std::mutex mutex_;
  mutable std::unordered_map<InternedText, std::unique_ptr<icu::BasicTimeZone>, InternedText::Hash> cache_;
  // Lower-cased IANA names, read from ICU when the first one is looked up.
  mutable std::unordered_map<std::string, std::string> iana_;
};

}  // namespace sumlet
