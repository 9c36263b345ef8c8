#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "https_fetcher.h"

namespace sumlet::shell {

// Downloads a file over HTTPS and keeps the body in the temporary directory, under the URL's last segment, so
// that a call within max_age seconds of the last download reads that copy instead of the network.
class RemoteResourceManager {
 public:
  RemoteResourceManager(std::uint64_t max_age, bool verbose, HttpsFetcher fetcher = HttpsFetcher());

  // The temporary directory, "/", and the text after the URL's last "/" (the whole URL when it has none).
  std::string get_url_cache_path(std::string_view url) const;

  // The copy when it is younger than max_age (or the given limit); otherwise the copy is deleted and the body
  // downloaded, stored and returned, whatever its HTTP status. Nothing when the download fails: an expired copy
  // is never used.
  std::optional<std::string> get_url_content_cached(const std::string& url,
                                                    std::optional<std::uint64_t> max_age = std::nullopt) const;

 private:
  std::uint64_t max_age_;
  bool verbose_;
  HttpsFetcher fetcher_;
};

}  // namespace sumlet::shell
