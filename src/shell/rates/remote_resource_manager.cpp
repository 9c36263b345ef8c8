// SPDX-License-Identifier: MIT
#include "rates/remote_resource_manager.h"

#include <utility>

namespace sumlet::shell {
namespace {

// As much as a download may bring (see HttpsFetcher); a larger copy was not written by this program.
constexpr std::size_t kMaxCopyBytes = std::size_t{8} << 20;
constexpr long kHttpOk = 200;

}  // namespace

RemoteResourceManager::RemoteResourceManager(std::optional<CacheDir> cache, HttpsFetcher fetcher)
    : cache_(std::move(cache)), fetcher_(std::move(fetcher)) {}

std::optional<CachedFile> RemoteResourceManager::cached(std::string_view name) const {
  if (!cache_) return std::nullopt;
  return cache_->read(name, kMaxCopyBytes);
}

std::optional<std::string> RemoteResourceManager::download(const std::string& url) const {
  std::optional<HttpsResponse> response = fetcher_.fetch(url);
  // An error page is a page, not the file asked for.
  if (!response || response->status != kHttpOk) return std::nullopt;
  return std::move(response->body);
}

bool RemoteResourceManager::keep(std::string_view name, std::string_view text) const {
  return cache_ && cache_->write(name, text);
}

}  // namespace sumlet::shell
