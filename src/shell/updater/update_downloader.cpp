// SPDX-License-Identifier: MIT
#include "updater/update_downloader.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "net/https_transfer.h"

namespace sumlet::shell {
namespace {

constexpr long kConnectTimeoutMs = 10'000;
constexpr long kMaxRedirects = 5;
// A program takes long on a slow line, so instead of a total time limit a transfer ends when it stalls: under
// 1 KiB/s for 30 seconds.
constexpr long kStallBytesPerSecond = 1024;
constexpr long kStallSeconds = 30;

struct Sink {
  std::string body;
  std::size_t max_bytes;
  bool too_large = false;
};

std::size_t append_body(char* data, std::size_t size, std::size_t count, void* sink_ptr) {
  auto& sink = *static_cast<Sink*>(sink_ptr);
  const std::size_t bytes = size * count;
  if (bytes > sink.max_bytes - sink.body.size()) {
    sink.too_large = true;
    return 0;  // a short count aborts the transfer
  }
  sink.body.append(data, bytes);
  return bytes;
}

}  // namespace

UpdateDownloader::UpdateDownloader(std::string ca_file) : ca_file_(std::move(ca_file)) {}

std::string UpdateDownloader::get(const std::string& url, std::size_t max_bytes) const {
  Sink sink{{}, max_bytes};
  const CurlHandle curl =
      https_transfer(url, ca_file_, TransferLimits{kConnectTimeoutMs, kMaxRedirects}, &append_body, &sink);
  CURL* const handle = curl.get();
  const bool configured = curl && curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond) == CURLE_OK &&
                          curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds) == CURLE_OK;
  if (!configured) throw std::runtime_error("download failed: the transfer could not be set up");
  const CURLcode code = curl_easy_perform(handle);
  if (sink.too_large) throw std::runtime_error("download failed: more than " + std::to_string(max_bytes) + " bytes");
  if (code != CURLE_OK) throw std::runtime_error(std::string("download failed: ") + curl_easy_strerror(code));
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) throw std::runtime_error("download failed: the server answered " + std::to_string(status));
  return std::move(sink.body);
}

}  // namespace sumlet::shell
