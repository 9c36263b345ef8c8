// SPDX-License-Identifier: MIT
#include "dates/time_zones.h"

#include <unicode/basictz.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cstdio>

#include "text/phrase_detector.h"

namespace sumlet {

namespace {

// Abbreviations name their region's zone, daylight saving included: "3pm EST"
// in July is New York's 15:00, shown as EDT, which is what most people who type
// EST mean. Where one abbreviation names several zones, the most used wins:
// IST is India, CST the US Central zone, BST British Summer Time, AST the
// Atlantic zone, GST the Gulf, PST the US Pacific zone.
// clang-format off
constexpr ZoneName kAbbreviations[] = {
    {"UTC", "UTC"}, {"GMT", "GMT"},
    {"ET", "America/New_York"}, {"EST", "America/New_York"}, {"EDT", "America/New_York"},
    {"CT", "America/Chicago"}, {"CST", "America/Chicago"}, {"CDT", "America/Chicago"},
    {"MT", "America/Denver"}, {"MST", "America/Denver"}, {"MDT", "America/Denver"},
    {"PT", "America/Los_Angeles"}, {"PST", "America/Los_Angeles"}, {"PDT", "America/Los_Angeles"},
    {"AKST", "America/Anchorage"}, {"AKDT", "America/Anchorage"}, {"HST", "Pacific/Honolulu"},
    {"AST", "America/Halifax"}, {"ADT", "America/Halifax"}, {"NST", "America/St_Johns"}, {"NDT", "America/St_Johns"},
    {"BRT", "America/Sao_Paulo"}, {"ART", "America/Argentina/Buenos_Aires"},
    {"BST", "Europe/London"}, {"WET", "Europe/Lisbon"}, {"WEST", "Europe/Lisbon"},
    {"CET", "Europe/Paris"}, {"CEST", "Europe/Paris"}, {"EET", "Europe/Athens"}, {"EEST", "Europe/Athens"},
    {"MSK", "Europe/Moscow"}, {"TRT", "Europe/Istanbul"},
    {"WAT", "Africa/Lagos"}, {"CAT", "Africa/Maputo"}, {"EAT", "Africa/Nairobi"}, {"SAST", "Africa/Johannesburg"},
    {"GST", "Asia/Dubai"}, {"IRST", "Asia/Tehran"}, {"PKT", "Asia/Karachi"}, {"IST", "Asia/Kolkata"},
    {"NPT", "Asia/Kathmandu"}, {"ICT", "Asia/Bangkok"}, {"WIB", "Asia/Jakarta"}, {"SGT", "Asia/Singapore"},
    {"HKT", "Asia/Hong_Kong"}, {"PHT", "Asia/Manila"}, {"KST", "Asia/Seoul"}, {"JST", "Asia/Tokyo"},
    {"AWST", "Australia/Perth"}, {"ACST", "Australia/Adelaide"}, {"ACDT", "Australia/Adelaide"},
    {"AEST", "Australia/Sydney"}, {"AEDT", "Australia/Sydney"}, {"NZST", "Pacific/Auckland"},
    {"NZDT", "Pacific/Auckland"},
};

// City and region names mapped to IANA IDs. Keys are lower case, and accented spellings have rows
// of their own beside the plain ASCII ones ("sao paulo" and the spelling with a tilde). Many
// cities share one zone, and some map to a zone of their own even when it keeps the same clock as
// a bigger neighbour, such as Toronto and Detroit beside New York.
constexpr ZoneName kCities[] = {
    // North America
    {"new york", "America/New_York"}, {"nyc", "America/New_York"}, {"boston", "America/New_York"},
    {"washington", "America/New_York"}, {"philadelphia", "America/New_York"}, {"miami", "America/New_York"},
    {"atlanta", "America/New_York"}, {"detroit", "America/Detroit"}, {"toronto", "America/Toronto"},
    {"montreal", "America/Toronto"}, {"ottawa", "America/Toronto"}, {"chicago", "America/Chicago"},
    {"houston", "America/Chicago"}, {"dallas", "America/Chicago"}, {"austin", "America/Chicago"},
    {"minneapolis", "America/Chicago"}, {"new orleans", "America/Chicago"}, {"winnipeg", "America/Winnipeg"},
    {"mexico city", "America/Mexico_City"}, {"denver", "America/Denver"}, {"salt lake city", "America/Denver"},
    {"calgary", "America/Edmonton"}, {"edmonton", "America/Edmonton"}, {"phoenix", "America/Phoenix"},
    {"los angeles", "America/Los_Angeles"}, {"san francisco", "America/Los_Angeles"},
    {"seattle", "America/Los_Angeles"}, {"portland", "America/Los_Angeles"}, {"las vegas", "America/Los_Angeles"},
    {"san diego", "America/Los_Angeles"}, {"vancouver", "America/Vancouver"}, {"anchorage", "America/Anchorage"},
    {"honolulu", "Pacific/Honolulu"}, {"halifax", "America/Halifax"},
    // The US zones by their regions' names: "9am Pacific", "noon Eastern time".
    {"eastern", "America/New_York"}, {"central", "America/Chicago"}, {"mountain", "America/Denver"},
    {"pacific", "America/Los_Angeles"},
    // South America
    {"sao paulo", "America/Sao_Paulo"}, {"s\u00E3o paulo", "America/Sao_Paulo"},
    {"rio de janeiro", "America/Sao_Paulo"}, {"buenos aires", "America/Argentina/Buenos_Aires"},
    {"santiago", "America/Santiago"}, {"lima", "America/Lima"}, {"bogota", "America/Bogota"},
    {"bogot\u00E1", "America/Bogota"}, {"caracas", "America/Caracas"},
    // Europe
    {"london", "Europe/London"}, {"dublin", "Europe/Dublin"}, {"lisbon", "Europe/Lisbon"},
    {"reykjavik", "Atlantic/Reykjavik"}, {"paris", "Europe/Paris"}, {"berlin", "Europe/Berlin"},
    {"munich", "Europe/Berlin"}, {"frankfurt", "Europe/Berlin"}, {"hamburg", "Europe/Berlin"},
    {"madrid", "Europe/Madrid"}, {"barcelona", "Europe/Madrid"}, {"rome", "Europe/Rome"}, {"milan", "Europe/Rome"},
    {"amsterdam", "Europe/Amsterdam"}, {"brussels", "Europe/Brussels"}, {"vienna", "Europe/Vienna"},
    {"zurich", "Europe/Zurich"}, {"geneva", "Europe/Zurich"}, {"stockholm", "Europe/Stockholm"},
    {"oslo", "Europe/Oslo"}, {"copenhagen", "Europe/Copenhagen"}, {"warsaw", "Europe/Warsaw"},
    {"prague", "Europe/Prague"}, {"budapest", "Europe/Budapest"}, {"athens", "Europe/Athens"},
    {"helsinki", "Europe/Helsinki"}, {"kyiv", "Europe/Kiev"}, {"kiev", "Europe/Kiev"},
    {"bucharest", "Europe/Bucharest"}, {"sofia", "Europe/Sofia"}, {"istanbul", "Europe/Istanbul"},
    {"moscow", "Europe/Moscow"},
    // Africa and the Middle East
    {"cairo", "Africa/Cairo"}, {"johannesburg", "Africa/Johannesburg"}, {"cape town", "Africa/Johannesburg"},
    {"lagos", "Africa/Lagos"}, {"nairobi", "Africa/Nairobi"}, {"casablanca", "Africa/Casablanca"},
    {"accra", "Africa/Accra"}, {"dubai", "Asia/Dubai"}, {"abu dhabi", "Asia/Dubai"}, {"doha", "Asia/Qatar"},
    {"riyadh", "Asia/Riyadh"}, {"tehran", "Asia/Tehran"}, {"tel aviv", "Asia/Jerusalem"},
    {"jerusalem", "Asia/Jerusalem"},
    // Asia and Oceania
    {"karachi", "Asia/Karachi"}, {"mumbai", "Asia/Kolkata"}, {"delhi", "Asia/Kolkata"},
    {"new delhi", "Asia/Kolkata"}, {"bangalore", "Asia/Kolkata"}, {"bengaluru", "Asia/Kolkata"},
    {"kolkata", "Asia/Kolkata"}, {"chennai", "Asia/Kolkata"}, {"kathmandu", "Asia/Kathmandu"},
    {"dhaka", "Asia/Dhaka"}, {"bangkok", "Asia/Bangkok"}, {"hanoi", "Asia/Bangkok"},
    {"ho chi minh city", "Asia/Ho_Chi_Minh"}, {"jakarta", "Asia/Jakarta"}, {"singapore", "Asia/Singapore"},
    {"kuala lumpur", "Asia/Kuala_Lumpur"}, {"hong kong", "Asia/Hong_Kong"}, {"beijing", "Asia/Shanghai"},
    {"shanghai", "Asia/Shanghai"}, {"shenzhen", "Asia/Shanghai"}, {"taipei", "Asia/Taipei"},
    {"manila", "Asia/Manila"}, {"seoul", "Asia/Seoul"}, {"tokyo", "Asia/Tokyo"}, {"osaka", "Asia/Tokyo"},
    {"perth", "Australia/Perth"}, {"adelaide", "Australia/Adelaide"}, {"darwin", "Australia/Darwin"},
    {"brisbane", "Australia/Brisbane"}, {"sydney", "Australia/Sydney"}, {"melbourne", "Australia/Melbourne"},
    {"canberra", "Australia/Sydney"}, {"auckland", "Pacific/Auckland"}, {"wellington", "Pacific/Auckland"},
};

// What results show for a zone. Only abbreviations that name the same zone
// when typed back are used; the others show their offset ("UTC+8" for
// Shanghai, whose CST would read back as Chicago's).
struct ShownRow {
  // The IANA ID that TimeZones::abbreviation looks up, exactly as a key spells it.
  const char* id;
  // Shown while the zone's daylight offset is zero.
  const char* standard;
  // Shown while daylight saving is in effect. Null for zones with no daylight name, which then
  // show their total offset instead ("UTC+…").
  const char* daylight;
};
// Some zones appear under two IDs (Europe/Kiev and Europe/Kyiv, Asia/Kolkata and Asia/Calcutta),
// so either spelling a key holds finds the same names. Zones absent here, such as Asia/Shanghai,
// fall back to their offset.
constexpr ShownRow kShown[] = {
    {"UTC", "UTC", nullptr}, {"Etc/UTC", "UTC", nullptr}, {"GMT", "GMT", nullptr}, {"Etc/GMT", "GMT", nullptr},
    {"America/New_York", "EST", "EDT"}, {"America/Detroit", "EST", "EDT"}, {"America/Toronto", "EST", "EDT"},
    {"America/Chicago", "CST", "CDT"}, {"America/Winnipeg", "CST", "CDT"}, {"America/Mexico_City", "CST", "CDT"},
    {"America/Denver", "MST", "MDT"}, {"America/Edmonton", "MST", "MDT"}, {"America/Phoenix", "MST", nullptr},
    {"America/Los_Angeles", "PST", "PDT"}, {"America/Vancouver", "PST", "PDT"},
    {"America/Anchorage", "AKST", "AKDT"}, {"Pacific/Honolulu", "HST", nullptr}, {"America/Halifax", "AST", "ADT"},
    {"America/St_Johns", "NST", "NDT"}, {"America/Sao_Paulo", "BRT", nullptr},
    {"America/Argentina/Buenos_Aires", "ART", nullptr},
    {"Europe/London", "GMT", "BST"}, {"Atlantic/Reykjavik", "GMT", nullptr}, {"Europe/Lisbon", "WET", "WEST"},
    {"Europe/Paris", "CET", "CEST"}, {"Europe/Berlin", "CET", "CEST"}, {"Europe/Madrid", "CET", "CEST"},
    {"Europe/Rome", "CET", "CEST"}, {"Europe/Amsterdam", "CET", "CEST"}, {"Europe/Brussels", "CET", "CEST"},
    {"Europe/Vienna", "CET", "CEST"}, {"Europe/Zurich", "CET", "CEST"}, {"Europe/Stockholm", "CET", "CEST"},
    {"Europe/Oslo", "CET", "CEST"}, {"Europe/Copenhagen", "CET", "CEST"}, {"Europe/Warsaw", "CET", "CEST"},
    {"Europe/Prague", "CET", "CEST"}, {"Europe/Budapest", "CET", "CEST"}, {"Europe/Athens", "EET", "EEST"},
    {"Europe/Helsinki", "EET", "EEST"}, {"Europe/Kiev", "EET", "EEST"}, {"Europe/Kyiv", "EET", "EEST"},
    {"Europe/Bucharest", "EET", "EEST"}, {"Europe/Sofia", "EET", "EEST"}, {"Africa/Cairo", "EET", "EEST"},
    {"Europe/Moscow", "MSK", nullptr}, {"Europe/Istanbul", "TRT", nullptr}, {"Africa/Lagos", "WAT", nullptr},
    {"Africa/Maputo", "CAT", nullptr}, {"Africa/Nairobi", "EAT", nullptr}, {"Africa/Johannesburg", "SAST", nullptr},
    {"Asia/Dubai", "GST", nullptr}, {"Asia/Tehran", "IRST", nullptr}, {"Asia/Karachi", "PKT", nullptr},
    {"Asia/Kolkata", "IST", nullptr}, {"Asia/Calcutta", "IST", nullptr}, {"Asia/Kathmandu", "NPT", nullptr},
    {"Asia/Bangkok", "ICT", nullptr}, {"Asia/Ho_Chi_Minh", "ICT", nullptr}, {"Asia/Jakarta", "WIB", nullptr},
    {"Asia/Singapore", "SGT", nullptr}, {"Asia/Hong_Kong", "HKT", nullptr}, {"Asia/Manila", "PHT", nullptr},
    {"Asia/Seoul", "KST", nullptr}, {"Asia/Tokyo", "JST", nullptr}, {"Australia/Perth", "AWST", nullptr},
    {"Australia/Adelaide", "ACST", "ACDT"}, {"Australia/Darwin", "ACST", nullptr},
    {"Australia/Brisbane", "AEST", nullptr}, {"Australia/Sydney", "AEST", "AEDT"},
    {"Australia/Melbourne", "AEST", "AEDT"}, {"Pacific/Auckland", "NZST", "NZDT"},
};
// clang-format on

constexpr std::string_view kOffsetPrefix = "UTC";

// "+9", "-3:30": hours without padding, minutes only when there are some.
std::string offset_text(std::int64_t seconds) {
  // Sub-minute seconds are dropped by the division: 19800 gives "+5:30", -12600 gives "-3:30", and
  // 0 gives "+0".
  const char sign = seconds < 0 ? '-' : '+';
  const std::int64_t minutes = (seconds < 0 ? -seconds : seconds) / 60;
  char buf[48];
  // The hour is not zero-padded, and minutes appear only when the offset is not a whole number of
  // hours.
  if (minutes % 60 == 0) {
    std::snprintf(buf, sizeof buf, "%c%lld", sign, static_cast<long long>(minutes / 60));
  } else {
    std::snprintf(buf, sizeof buf, "%c%lld:%02lld", sign, static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
  }
  return buf;
}

// Converts an ICU UTF-16 string to UTF-8.
std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

// Fills shown_ once, keyed by zone ID. Nothing adds to it later, so abbreviation reads it without
// taking the mutex.
TimeZones::TimeZones() {
  for (const ShownRow& row : kShown) shown_.emplace(row.id, Shown{row.standard, row.daylight});
}

TimeZones::~TimeZones() = default;

// Both spans view the tables above, which live for the whole program.
std::span<const ZoneName> TimeZones::abbreviations() { return kAbbreviations; }
std::span<const ZoneName> TimeZones::cities() { return kCities; }

// The lower-case map is built lazily on the first call and shared by later ones. The mutex covers
// both building and reading, because concurrent first calls would otherwise fill it twice.
std::optional<InternedText> TimeZones::find_iana(std::string_view name) const {
  std::lock_guard lock(mutex_);
  if (iana_.empty()) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration(status));
    // If ICU cannot list its zones, nothing is filled and the map stays empty. A later call then
    // tries again.
    if (U_FAILURE(status) || !ids) return std::nullopt;
    while (const icu::UnicodeString* id = ids->snext(status)) {
      if (U_FAILURE(status)) break;
      std::string text = utf8(*id);
      // Only region names: the enumeration also holds abbreviations and offsets of its own.
      if (text.find('/') == std::string::npos) continue;
      // The key is lower case and the value is ICU's own spelling, so "europe/lisbon" finds
      // "Europe/Lisbon". When two IDs differ only in case, emplace keeps the first one.
      iana_.emplace(to_lower(text), text);
    }
  }
  // Names without a slash, "UTC" among them, are never in the map. Here they always give empty.
  auto found = iana_.find(to_lower(name));
  if (found == iana_.end()) return std::nullopt;
  return InternedText(found->second);
}

// Offsets are limited to 14 hours and minutes to 0..59; hours and minutes are magnitudes, and the
// sign comes separately.
std::optional<InternedText> TimeZones::fixed_offset(int sign, int hours, int minutes) {
  if (hours < 0 || minutes < 0 || minutes >= 60 || hours * 60 + minutes > 14 * 60) return std::nullopt;
  // Zero is written as "UTC", never "UTC+0", so every spelling of a zero offset shares one key.
  if (hours == 0 && minutes == 0) return InternedText("UTC");
  // For example, sign -1 with 3 hours 30 minutes gives "UTC-3:30", and sign 1 with 9 hours gives
  // "UTC+9".
  return InternedText(std::string(kOffsetPrefix) + offset_text(sign * (hours * 3600 + minutes * 60)));
}

bool TimeZones::known(std::string_view key) const {
  // A fixed offset is known exactly when it reads back as the key it is written as.
  if (key.starts_with(kOffsetPrefix) && key.size() > kOffsetPrefix.size()) {
    const std::string_view offset = key.substr(kOffsetPrefix.size());
    int hours = 0;
    int minutes = 0;
    const char* end = offset.data() + offset.size();
    // Parsing begins after the sign byte. An offset that is only a sign leaves nothing to read,
    // and the error rejects it.
    auto [after_hours, error] = std::from_chars(offset.data() + 1, end, hours);
    if (error != std::errc() || (offset[0] != '+' && offset[0] != '-')) return false;
    // After the hours, only a colon followed by digits up to the end is accepted, so "UTC+5:30x"
    // fails.
    if (after_hours != end) {
      if (*after_hours != ':' || std::from_chars(after_hours + 1, end, minutes).ptr != end) return false;
    }
    // Writing the parsed parts back and comparing them rejects every other spelling. "UTC+05" and
    // "UTC+5:00" come back as "UTC+5". "UTC+0" comes back as "UTC". A minus that from_chars read
    // into the hours ("UTC+-5") fails the range check.
    auto written = fixed_offset(offset[0] == '-' ? -1 : 1, hours, minutes);
    return written && written->str() == key;
  }
  // For every other key, ICU decides. Only IDs it marks as system zones count, so its own custom
  // "GMT+5" forms do not pass here.
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString canonical;
  UBool system = false;
  icu::TimeZone::getCanonicalID(
      icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<int32_t>(key.size()))), canonical, system,
      status);
  return U_SUCCESS(status) && system;
}

// Keeps one ICU zone per key, created on first use. The returned reference points into cache_, and
// the cache only ever grows, so the reference outlives the lock.
const icu::BasicTimeZone& TimeZones::zone(InternedText key) const {
  std::lock_guard lock(mutex_);
  auto found = cache_.find(key);
  if (found != cache_.end()) return *found->second;
  std::string id = key.str();
  // Fixed offsets are ICU's custom zones, "GMT+5:30".
  if (id.starts_with(kOffsetPrefix) && id.size() > kOffsetPrefix.size()) id = "GMT" + id.substr(kOffsetPrefix.size());
  std::unique_ptr<icu::TimeZone> created(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  // Both pointers briefly hold the same object. On success, release hands ownership to basic
  // alone. On failure, basic is null and created still deletes the object at scope end.
  std::unique_ptr<icu::BasicTimeZone> basic(dynamic_cast<icu::BasicTimeZone*>(created.get()));
  if (basic) {
    created.release();
  } else {
    // Every zone ICU creates is a basic one; should that change, UTC rather than a crash.
    basic.reset(dynamic_cast<icu::BasicTimeZone*>(icu::TimeZone::getGMT()->clone()));
  }
  // The key given is the one cached, so every later call with it skips creation.
  return *cache_.emplace(key, std::move(basic)).first->second;
}

// Returns the raw and daylight offsets in seconds. With local set, seconds is read as a wall-clock
// time in the zone; otherwise it is read as a UTC instant.
std::pair<std::int64_t, std::int64_t> TimeZones::offsets(InternedText key, std::int64_t seconds, bool local) const {
  const icu::BasicTimeZone& tz = zone(key);
  int32_t raw = 0;
  int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // ICU works in milliseconds as a double, and the offsets it returns are divided back to seconds
  // below.
  const UDate millis = static_cast<UDate>(seconds) * 1000.0;
  if (local) {
    // For a wall time that occurs twice, FORMER takes the offset in force before the transition. A
    // skipped wall time uses that earlier offset too. The answer is therefore always one definite
    // offset, never an error for such times.
    tz.getOffsetFromLocal(millis, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, dst, status);
  } else {
    tz.getOffset(millis, false, raw, dst, status);
  }
  // If ICU fails, both offsets are zero, so the conversion behaves as UTC.
  if (U_FAILURE(status)) return {0, 0};
  return {raw / 1000, dst / 1000};
}

std::int64_t TimeZones::utc_from_local(InternedText zone, std::int64_t local_seconds) const {
  auto [raw, dst] = offsets(zone, local_seconds, true);
  // For example, Tokyo's raw offset is 32400 with no daylight part, so local 09:00 becomes 00:00
  // UTC.
  return local_seconds - raw - dst;
}

std::int64_t TimeZones::local_from_utc(InternedText zone, std::int64_t utc_seconds) const {
  auto [raw, dst] = offsets(zone, utc_seconds, false);
  // This is the inverse direction. The offsets are looked up at the UTC instant, so no wall-time
  // ambiguity arises here.
  return utc_seconds + raw + dst;
}

// Returns what results show after a time. The offset is looked up at the moment's wall-clock time,
// so the same zone reads EST in January and EDT in July.
std::string TimeZones::abbreviation(InternedText zone, std::int64_t local_seconds) const {
  const std::string& key = zone.str();
  // Offset keys are already shown as written. "UTC" itself also matches the prefix and returns
  // here, before the table is consulted.
  if (key.starts_with(kOffsetPrefix)) return key;
  auto [raw, dst] = offsets(zone, local_seconds, true);
  if (auto found = shown_.find(key); found != shown_.end()) {
    // When daylight saving is in effect but the row has no daylight name, the code falls through
    // to the offset text.
    if (dst == 0) return found->second.standard;
    if (found->second.daylight != nullptr) return found->second.daylight;
  }
  // A zone not in the table whose total offset is zero shows plain "UTC", never "UTC+0".
  if (raw + dst == 0) return std::string(kOffsetPrefix);
  // For example, Asia/Shanghai shows "UTC+8", and a zone at minus three and a half hours shows
  // "UTC-3:30".
  return std::string(kOffsetPrefix) + offset_text(raw + dst);
}

}  // namespace sumlet
