// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/https_fetcher.h"
#include "rates/cache_dir.h"
#include "rates/rates_source.h"
#include "rates/remote_resource_manager.h"
#include "sumlet/calc.h"

namespace sumlet::shell {

using SystemTime = std::chrono::system_clock::time_point;

// What the user is told about one feed's rates.
struct FeedState {
  // "ECB", "Coinbase", or the host a rate file came from; empty while the feed has given no rates.
  std::string source;
  // The day the feed says its rates are of, YYYY-MM-DD; empty when it says none.
  std::string date;
  // When the rates in use were downloaded.
  std::optional<SystemTime> fetched;
  // The last download failed, so older rates are in use, or none.
  bool offline = false;
};

// One line for the page: "Rates of 2022-07-08 (ECB) and 2022-07-09 14:05 (Coinbase)", a feed without a date of its
// own named by the local time it was downloaded. "Offline: rates of ..." when every feed with rates failed to
// update, "(Coinbase, offline)" when only some did; "Offline: no exchange rates yet" when there are none and a
// download failed. Empty when there is nothing to say yet.
std::string rates_hint(const std::vector<FeedState>& feeds, bool downloads);

struct RatesUpdaterOptions {
  // Empty: the system's certificate authorities.
  std::string ca_file;
  FetchTimeouts timeouts;
  // A feed's rates are downloaded again once they are this old; a failed download is tried again after `retry`.
  std::chrono::seconds max_age{3600};
  std::chrono::seconds retry{600};
};

// Keeps the calculator's exchange rates current from a worker thread, so that start-up never waits for the
// network. Each feed's last good copy in the cache is read first, whatever its age; a feed whose rates are older
// than max_age is downloaded, and only a 200 answer the calculator takes at least one rate from replaces the copy.
class RatesUpdater {
 public:
  // Gives the calculator a feed's text under the feed's name and answers what it took. The caller holds whatever
  // lock the calculator needs; it runs on the worker.
  using Load = std::function<RatesInfo(const std::string& name, const std::string& text)>;
  // The hint after rates arrived or a download failed; runs on the worker.
  using Changed = std::function<void(const std::string& hint)>;

  RatesUpdater(RatesSettings settings, std::optional<CacheDir> cache, Load load, RatesUpdaterOptions options = {});
  // Stops the worker: a download under way ends within about a second.
  ~RatesUpdater();
  RatesUpdater(const RatesUpdater&) = delete;
  RatesUpdater& operator=(const RatesUpdater&) = delete;

  void start(Changed changed);
  void stop();

  // One round on the calling thread: copies for the feeds not read yet, then downloads for the feeds that are due.
  // `changed` hears of the copies at once and of each download as it ends. True when anything changed.
  bool refresh(const Changed& changed = {});
  // When the next round has something to do.
  SystemTime next_due() const;

  std::string hint() const;

 private:
  struct Feed {
    RateFeedSource source;
    FeedState state;
    bool copy_read = false;
    std::optional<SystemTime> last_attempt;
  };

  bool due(const Feed& feed, SystemTime now) const;
  void took(Feed& feed, const RatesInfo& info, SystemTime fetched);
  void run(Changed changed);

  std::atomic<bool> stopping_{false};
  RatesSettings settings_;
  RemoteResourceManager resources_;
  Load load_;
  RatesUpdaterOptions options_;
  // Guards the feeds' states, which hint() reads from other threads; the worker alone changes them.
  mutable std::mutex state_mutex_;
  std::vector<Feed> feeds_;
  std::mutex wait_mutex_;
  std::condition_variable wake_;
  std::thread worker_;
};

}  // namespace sumlet::shell
