// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/https_fetcher.h"
#include "rates/cache_dir.h"

namespace sumlet::shell {

// Downloads files over HTTPS and keeps the last good copy of each in a cache directory. Which body is good is the
// caller's to judge; a copy is never dropped for its age, only replaced by a better one.
class RemoteResourceManager {
 public:
  // Without a cache directory, nothing is kept and no copy is found.
  explicit RemoteResourceManager(std::optional<CacheDir> cache, HttpsFetcher fetcher = HttpsFetcher());

  // The copy kept under `name`, whatever its age.
  std::optional<CachedFile> cached(std::string_view name) const;

  // The body of a 200 answer (after redirects); nothing for any other status, a failed transfer, or a body that is
  // not UTF-8 text. Stores nothing.
  std::optional<std::string> download(const std::string& url) const;

  // Makes `text` the copy under `name`. False when it could not be stored.
  bool keep(std::string_view name, std::string_view text) const;

  const std::optional<CacheDir>& cache() const { return cache_; }

 private:
  std::optional<CacheDir> cache_;
  HttpsFetcher fetcher_;
};

}  // namespace sumlet::shell
