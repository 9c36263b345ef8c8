#include "main/https_fetcher.h"

#include <curl/curl.h>

#include <memory>
#include <utility>

#include "main/utf8.h"

namespace sumlet::shell {
namespace {

constexpr long kConnectTimeoutMs = 3'000;
constexpr long kTotalTimeoutMs = 10'000;
constexpr long kMaxRedirects = 10;
// Rate files are a few hundred kilobytes at most; a larger body is a misbehaving server, not data.
constexpr std::size_t kMaxBodyBytes = std::size_t{8} << 20;

std::size_t append_body(char* data, std::size_t size, std::size_t count, void* sink) {
  auto& body = *static_cast<std::string*>(sink);
  const std::size_t bytes = size * count;
  if (body.size() + bytes > kMaxBodyBytes) return 0;  // a short count aborts the transfer
  body.append(data, bytes);
  return bytes;
}

bool curl_ready() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

}  // namespace

HttpsFetcher::HttpsFetcher(std::string ca_file) : ca_file_(std::move(ca_file)) {}

std::optional<std::string> HttpsFetcher::get(const std::string& url) const {
  if (!curl_ready()) return std::nullopt;
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return std::nullopt;
  CURL* const handle = curl.get();
  std::string body;
  // Every option must take: a transfer without the HTTPS-only restriction or the chosen trust is not made.
  const bool configured =
      curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs) == CURLE_OK &&
      // Signals cannot time out a transfer on a worker thread; the threaded resolver honours the time-outs.
      curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &append_body) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body) == CURLE_OK &&
      (ca_file_.empty() || curl_easy_setopt(handle, CURLOPT_CAINFO, ca_file_.c_str()) == CURLE_OK);
  if (!configured || curl_easy_perform(handle) != CURLE_OK || !is_valid_utf8(body)) return std::nullopt;
  return body;
}

}  // namespace sumlet::shell
