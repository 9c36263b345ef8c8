// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dates/moment.h"
#include "dates/time_zones.h"

namespace sumlet {

// What "now" and "today" mean to a calculator: the system clock, or a fixed
// moment for reproducible runs, and the local time zone.
class Clock {
 public:
  // The local zone: an IANA name, or the system's zone when absent. The fixed
  // moment: a wall-clock time in that zone, "2026-12-16T09:00" (seconds and
  // the time are optional; a final "Z" makes it UTC), or the system clock when
  // absent. Throws std::invalid_argument for a zone ICU does not know or a
  // moment it cannot read.
  Clock(std::shared_ptr<const TimeZones> zones, const std::optional<std::string>& now,
        const std::optional<std::string>& zone);

  const TimeZones& zones() const { return *zones_; }
  InternedText local_zone() const { return local_zone_; }
  // The zone a moment is in: the one it names or the local zone.
  InternedText zone_of(const Moment& moment) const { return moment.zone.value_or(local_zone_); }

  // Seconds since the epoch, UTC.
  std::int64_t now_utc() const;
  // How often the system clock has been read: an answer computed while this
  // did not change holds at any other moment too.
  std::uint64_t live_reads() const { return live_reads_.load(std::memory_order_relaxed); }
  // The date and time now in the local zone, naming no zone.
  Moment now() const;
  // Today's date in the zone.
  std::int64_t today(InternedText zone) const;
  std::int64_t today() const { return today(local_zone_); }

  // The UTC instant of a moment (a date counts from its midnight).
  std::int64_t utc_of(const Moment& moment) const;
  // The moment moved into another zone, keeping its instant; "local" gives the
  // local zone without naming it.
  Moment in_zone(const Moment& moment, InternedText zone) const;

 private:
  std::shared_ptr<const TimeZones> zones_;
  InternedText local_zone_;
  std::optional<std::int64_t> fixed_utc_;
  mutable std::atomic<std::uint64_t> live_reads_{0};
};

// "2026-12-16", "2026-12-16T09:00", "2026-12-16T09:00:30", each optionally
// ending in "Z": the wall-clock seconds since 1970-01-01 and whether it is UTC.
std::optional<std::pair<std::int64_t, bool>> parse_iso_local(std::string_view text);

}  // namespace sumlet
