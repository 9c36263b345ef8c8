// SPDX-License-Identifier: MIT
#include "net/https_fetcher.h"

#include <memory>
#include <utility>

#include "net/https_transfer.h"
#include "text/utf8.h"

namespace sumlet::shell {
namespace {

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

// libcurl asks about once a second and more often while data flows, in every phase of the transfer.
int abort_when_stopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

HttpsFetcher::HttpsFetcher(std::string ca_file, FetchTimeouts timeouts, const std::atomic<bool>* stop)
    : ca_file_(std::move(ca_file)), timeouts_(timeouts), stop_(stop) {}

std::optional<HttpsResponse> HttpsFetcher::fetch(const std::string& url) const {
  HttpsResponse response;
  const TransferLimits limits{static_cast<long>(timeouts_.connect.count()), kMaxRedirects};
  const CurlHandle curl = https_transfer(url, ca_file_, limits, &append_body, &response.body);
  if (!curl) return std::nullopt;
  CURL* const handle = curl.get();
  const long total_ms = static_cast<long>(timeouts_.total.count());
  // Public APIs turn away requests that do not say who asks; "" accepts every encoding libcurl can decode.
  if (curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, total_ms) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_USERAGENT, "Sumlet/" SUMLET_VERSION) != CURLE_OK ||
      curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "") != CURLE_OK) {
    return std::nullopt;
  }
  if (stop_ != nullptr && (curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &abort_when_stopped) != CURLE_OK ||
                           curl_easy_setopt(handle, CURLOPT_XFERINFODATA, stop_) != CURLE_OK ||
                           curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) != CURLE_OK)) {
    return std::nullopt;
  }
  if (curl_easy_perform(handle) != CURLE_OK || !is_valid_utf8(response.body)) return std::nullopt;
  if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status) != CURLE_OK) return std::nullopt;
  return response;
}

std::optional<std::string> HttpsFetcher::get(const std::string& url) const {
  auto response = fetch(url);
  if (!response) return std::nullopt;
  return std::move(response->body);
}

}  // namespace sumlet::shell
