// SPDX-License-Identifier: MIT
#include "rates/rates_updater.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "sumlet/logging.h"

namespace sumlet::shell {
namespace {

using std::chrono::system_clock;

// Local time to the minute, as year-month-day hour:minute; empty when the time cannot be converted
// or formatted.
std::string local_minute(SystemTime when) {
  const std::time_t seconds = system_clock::to_time_t(when);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return {};
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) > 0 ? text : std::string();
}

// Commas between parts and "and" before the last: {"a","b","c"} gives "a, b and c", {"a"} gives
// "a", none gives "".
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

// One logger, looked up on first use and kept from then on.
const std::shared_ptr<spdlog::logger>& rates_log() {
  static const auto log = logger("sumlet::rates");
  return log;
}

}  // namespace

// A feed counts only once it has a source, that is once some rates were taken from it; the offline
// flags of feeds without rates matter only when no feed has any.
std::string rates_hint(const std::vector<FeedState>& feeds, bool downloads) {
  std::vector<const FeedState*> with_rates;
  bool any_offline = false;
  for (const FeedState& feed : feeds) {
    if (!feed.source.empty()) with_rates.push_back(&feed);
    any_offline = any_offline || feed.offline;
  }
  if (with_rates.empty()) return any_offline ? "Offline: no exchange rates yet" : std::string();
  // When every feed with rates is offline, the word leads the hint once instead of following each
  // part.
  const bool all_offline =
      std::all_of(with_rates.begin(), with_rates.end(), [](const FeedState* feed) { return feed->offline; });
  std::vector<std::string> parts;
  for (const FeedState* feed : with_rates) {
    // The feed's own date wins, else the time its rates were fetched or its copy written; parts
    // read "<when> (host)" or "(host, offline)".
    std::string when = !feed->date.empty() ? feed->date : feed->fetched ? local_minute(*feed->fetched) : "";
    std::string part = (when.empty() ? "" : when + " ") + "(" + feed->source +
                       (feed->offline && !all_offline ? ", offline" : "") + ")";
    // A mirror's two files usually share their day and host.
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(std::move(part));
  }
  // Parts "D (a)" and "(b, offline)" give "Rates of D (a) and (b, offline)".
  std::string hint = (all_offline ? "Offline: rates of " : "Rates of ") + joined(parts);
  if (!downloads) hint += "; downloads are off";
  return hint;
}

RatesUpdater::RatesUpdater(RatesSettings settings, std::optional<CacheDir> cache, Load load,
                           RatesUpdaterOptions options)
    : settings_(std::move(settings)),
      resources_(std::move(cache), HttpsFetcher(options.ca_file, options.timeouts, &stopping_)),
      load_(std::move(load)),
      options_(std::move(options)) {
  // Each feed starts with no state, its copy not yet read and no attempt made.
  for (const RateFeedSource& source : settings_.feeds) feeds_.push_back(Feed{source, {}, false, std::nullopt});
}

RatesUpdater::~RatesUpdater() { stop(); }

void RatesUpdater::start(Changed changed) {
  // A second call is ignored while a worker exists; a start after stop() makes a worker that
  // returns at once, since stopping_ stays set.
  if (worker_.joinable()) return;
  worker_ = std::thread([this, changed = std::move(changed)] { run(changed); });
}

void RatesUpdater::stop() {
  {
    // Setting the flag under the wait mutex keeps the worker from missing it between checking its
    // predicate and waiting; join then waits for a refresh in progress to end.
    std::lock_guard lock(wait_mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void RatesUpdater::run(Changed changed) {
  std::unique_lock lock(wait_mutex_);
  while (!stopping_) {
    // The lock is dropped around refresh so that stop() can set the flag during a download; the
    // wait ends at the next due time or at stop()'s notify.
    lock.unlock();
    refresh(changed);
    lock.lock();
    wake_.wait_until(lock, next_due(), [this] { return stopping_.load(); });
  }
}

// With max_age 12h and retry 1h: fetched 3h ago is fresh; fetched 20h ago with the last attempt 30
// minutes ago waits; a last attempt in the future counts as due.
bool RatesUpdater::due(const Feed& feed, SystemTime now) const {
  if (!settings_.downloads || feed.source.url.empty()) return false;
  const std::optional<SystemTime>& fetched = feed.state.fetched;
  // A time in the future is a wrong clock or a planted file: not fresh.
  if (fetched && *fetched <= now && now - *fetched < options_.max_age) return false;
  return !feed.last_attempt || now - *feed.last_attempt >= options_.retry || *feed.last_attempt > now;
}

void RatesUpdater::took(Feed& feed, const RatesInfo& info, SystemTime fetched) {
  std::lock_guard lock(state_mutex_);
  std::string source = info.source;
  // For the rate file format the address's host names the source, when the address has one; taking
  // rates also clears offline.
  if (info.kind == RatesFeedKind::RateFile && !url_host(feed.source.url).empty()) source = url_host(feed.source.url);
  feed.state = FeedState{std::move(source), info.date, fetched, false};
}

bool RatesUpdater::refresh(const Changed& changed) {
  bool any_change = false;
  const auto tell = [&] {
    any_change = true;
    if (changed && !stopping_) changed(hint());
  };
  // Every copy first, so that the page converts with them while the downloads take their time.
  bool copies = false;
  // Each copy is read once, on the first refresh; a copy yielding no rates leaves the feed without
  // state.
  for (Feed& feed : feeds_) {
    if (feed.copy_read) continue;
    feed.copy_read = true;
    if (std::optional<CachedFile> copy = resources_.cached(feed.source.name)) {
      const RatesInfo info = load_(feed.source.name, copy->text);
      if (info.rates > 0) {
        took(feed, info, copy->modified);
        copies = true;
      }
    }
  }
  // One notice for all the copies, before any download starts.
  if (copies) tell();
  for (Feed& feed : feeds_) {
    // Taken per feed, since earlier downloads may have taken long.
    const SystemTime now = system_clock::now();
    if (stopping_) break;
    if (!due(feed, now)) continue;
    feed.last_attempt = now;
    const std::string& name = feed.source.name;
    std::optional<std::string> body = resources_.download(feed.source.url);
    // A stop during the download drops its result unused.
    if (stopping_) break;
    // Only a feed the calculator takes rates from is worth keeping; an error page or an empty answer never
    // replaces the copy, nor the rates it gave.
    const RatesInfo info = body ? load_(name, *body) : RatesInfo{};
    if (info.rates > 0) {
      // Failing to keep the copy only logs: the rates are used now, but a later start lacks them
      // until the next download.
      if (!resources_.keep(name, *body)) rates_log()->warn("Could not keep a copy of {}", name);
      took(feed, info, system_clock::now());
      tell();
      continue;
    }
    rates_log()->info("Could not update {} from {}", name, feed.source.url);
    bool was_offline = false;
    {
      std::lock_guard lock(state_mutex_);
      // Only the first failure in a row tells the page; a later success clears offline through
      // took().
      was_offline = std::exchange(feed.state.offline, true);
    }
    if (!was_offline) tell();
  }
  return any_change;
}

SystemTime RatesUpdater::next_due() const {
  // Nothing due: look again in a day, which also covers a clock that jumped.
  const SystemTime now = system_clock::now();
  SystemTime next = now + std::chrono::hours(24);
  for (const Feed& feed : feeds_) {
    if (!settings_.downloads || feed.source.url.empty()) continue;
    // Each downloadable feed is due at fetched plus max_age (now when never fetched), no sooner
    // than its last attempt plus retry and never before now; the earliest wins.
    SystemTime when = feed.state.fetched ? *feed.state.fetched + options_.max_age : now;
    if (feed.last_attempt) when = std::max(when, *feed.last_attempt + options_.retry);
    next = std::min(next, std::max(when, now));
  }
  return next;
}

std::string RatesUpdater::hint() const {
  std::vector<FeedState> states;
  {
    std::lock_guard lock(state_mutex_);
    // Copies the states under the lock and builds the text outside it, so took() on the worker
    // waits only for the copy.
    for (const Feed& feed : feeds_) states.push_back(feed.state);
  }
  return rates_hint(states, settings_.downloads);
}

}  // namespace sumlet::shell
