#include "https_fetcher.h"

#include <memory>
#include <utility>

#include "https_transfer.h"
#include "utf8.h"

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

}  // namespace

HttpsFetcher::HttpsFetcher(std::string ca_file, FetchTimeouts timeouts)
    : ca_file_(std::move(ca_file)), timeouts_(timeouts) {}

std::optional<std::string> HttpsFetcher::get(const std::string& url) const {
  std::string body;
  const TransferLimits limits{static_cast<long>(timeouts_.connect.count()), kMaxRedirects};
  const CurlHandle curl = https_transfer(url, ca_file_, limits, &append_body, &body);
  const long total_ms = static_cast<long>(timeouts_.total.count());
  if (!curl || curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, total_ms) != CURLE_OK) return std::nullopt;
  if (curl_easy_perform(curl.get()) != CURLE_OK || !is_valid_utf8(body)) return std::nullopt;
  return body;
}

}  // namespace sumlet::shell
