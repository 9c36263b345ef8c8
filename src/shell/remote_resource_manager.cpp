/*
 * Answers a URL's body from a copy in the temporary directory while that copy is younger than a
 * limit, and otherwise downloads it. The copy is named by the URL's last segment, so two URLs that
 * end alike share one file. An expired copy is deleted before the download, and any body the
 * fetcher returns is stored in its place.
 */
#include "remote_resource_manager.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "tmp_file_manager.h"

namespace sumlet::shell {
namespace {

std::string_view last_segment(std::string_view url) {
  const std::size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

std::optional<std::string> fresh_copy(std::string_view file_name, std::uint64_t limit) {
  const auto modified = TmpFileManager::modified_time(file_name);
  const auto now = std::chrono::system_clock::now();
  // A time in the future means a wrong clock or a planted file: not fresh.
  if (!modified || now < *modified) return std::nullopt;
  const auto age = std::chrono::duration_cast<std::chrono::seconds>(now - *modified).count();
  // An age equal to the limit counts as stale: with a limit of 3600, a copy exactly 3600 seconds
  // old is downloaded again.
  if (static_cast<std::uint64_t>(age) >= limit) return std::nullopt;
  return TmpFileManager::read_file(file_name);
}

}  // namespace

RemoteResourceManager::RemoteResourceManager(std::uint64_t max_age, bool verbose, HttpsFetcher fetcher)
    : max_age_(max_age), verbose_(verbose), fetcher_(std::move(fetcher)) {}

std::string RemoteResourceManager::get_url_cache_path(std::string_view url) const {
  return TmpFileManager::file_path(last_segment(url));
}

std::optional<std::string> RemoteResourceManager::get_url_content_cached(const std::string& url,
                                                                         std::optional<std::uint64_t> max_age) const {
  const std::string_view file_name = last_segment(url);
  if (auto copy = fresh_copy(file_name, max_age.value_or(max_age_))) {
    if (verbose_) std::printf("Load cached version for path %s\n", url.c_str());
    return copy;
  }
  // Removed first, so a failed download leaves no stale copy behind.
  TmpFileManager::remove_file(file_name);
  auto body = fetcher_.get(url);
  if (body) TmpFileManager::write_file(file_name, *body);
  return body;
}

}  // namespace sumlet::shell
