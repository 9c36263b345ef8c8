// SPDX-License-Identifier: MIT
#include "updater/update_downloader.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "net/https_transfer.h"

namespace sumlet::shell {
namespace {

// This allows 10 seconds to connect and at most five redirects; both limits are handed to
// https_transfer.
constexpr long kConnectTimeoutMs = 10'000;
constexpr long kMaxRedirects = 5;
// A transfer ends when it stalls, under 1 KiB/s for 30 seconds, and at the caller's total time limit.
constexpr long kStallBytesPerSecond = 1024;
constexpr long kStallSeconds = 30;

// The write callback's state. `too_large` records that the callback, not the network, ended the
// transfer.
struct Sink {
  std::string body;
  std::size_t max_bytes;
  bool too_large = false;
};

std::size_t append_body(char* data, std::size_t size, std::size_t count, void* sink_ptr) {
  auto& sink = *static_cast<Sink*>(sink_ptr);
  const std::size_t bytes = size * count;
  // Written as a subtraction so nothing can overflow: body.size() never exceeds max_bytes. With
  // max_bytes 65536 and 65000 bytes already held, a 1000-byte chunk is refused.
  if (bytes > sink.max_bytes - sink.body.size()) {
    sink.too_large = true;
    return 0;  // a short count aborts the transfer
  }
  sink.body.append(data, bytes);
  return bytes;
}

// libcurl asks about once a second and more often while data flows, in every phase of the transfer.
int abort_when_stopped(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero return makes libcurl abort the transfer.
  return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

UpdateDownloader::UpdateDownloader(std::string ca_file, const std::atomic<bool>* stop)
    : ca_file_(std::move(ca_file)), stop_(stop) {}

std::string UpdateDownloader::get(const std::string& url, std::size_t max_bytes,
                                  std::chrono::milliseconds time_limit) const {
  Sink sink{{}, max_bytes};
  const CurlHandle curl =
      https_transfer(url, ca_file_, TransferLimits{kConnectTimeoutMs, kMaxRedirects}, &append_body, &sink);
  CURL* const handle = curl.get();
  // Each option is set only if the previous one succeeded, so a null handle or any refused option
  // ends in the set-up error below.
  const bool configured =
      curl && curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(time_limit.count())) == CURLE_OK &&
      (stop_ == nullptr || (curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &abort_when_stopped) == CURLE_OK &&
                            curl_easy_setopt(handle, CURLOPT_XFERINFODATA, stop_) == CURLE_OK &&
                            curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L) == CURLE_OK));
  if (!configured) throw std::runtime_error("download failed: the transfer could not be set up");
  const CURLcode code = curl_easy_perform(handle);
  // An aborted write also makes curl_easy_perform fail, so the size flag is checked first to
  // report the more specific cause.
  if (sink.too_large) throw std::runtime_error("download failed: more than " + std::to_string(max_bytes) + " bytes");
  if (code != CURLE_OK) throw std::runtime_error(std::string("download failed: ") + curl_easy_strerror(code));
  long status = 0;
  // The status stays 0 if no response code is available, and it is then reported as the server's
  // answer.
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // Only 200 is accepted; a 204 or 206 throws even with a body.
  if (status != 200) throw std::runtime_error("download failed: the server answered " + std::to_string(status));
  return std::move(sink.body);
}

}  // namespace sumlet::shell
