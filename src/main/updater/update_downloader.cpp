#include "main/updater/update_downloader.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>
#include <utility>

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

bool curl_ready() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

}  // namespace

UpdateDownloader::UpdateDownloader(std::string ca_file) : ca_file_(std::move(ca_file)) {}

std::string UpdateDownloader::get(const std::string& url, std::size_t max_bytes) const {
  if (!curl_ready()) throw std::runtime_error("download failed: libcurl could not be initialised");
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) throw std::runtime_error("download failed: no transfer handle");
  CURL* const handle = curl.get();
  Sink sink{{}, max_bytes};
  // Every option must take: a transfer without the HTTPS-only restriction or the chosen trust is not made.
  const bool configured =
      curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kStallBytesPerSecond) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds) == CURLE_OK &&
      // Signals cannot time out a transfer on a worker thread; the threaded resolver honours the time-outs.
      curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &append_body) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink) == CURLE_OK &&
      (ca_file_.empty() || curl_easy_setopt(handle, CURLOPT_CAINFO, ca_file_.c_str()) == CURLE_OK);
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
