// SPDX-License-Identifier: MIT
#include "net/https_transfer.h"

namespace sumlet::shell {

namespace {

bool curl_ready() {
  // A function-local static runs curl_global_init once, even across threads; a failure lasts for
  // the whole process, and every later transfer gets a null handle.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

}  // namespace

CurlHandle https_transfer(const std::string& url, const std::string& ca_file, TransferLimits limits,
                          curl_write_callback write, void* sink) {
  CurlHandle curl(curl_ready() ? curl_easy_init() : nullptr, &curl_easy_cleanup);
  // A null handle here means libcurl could not start.
  if (!curl) return curl;
  CURL* const handle = curl.get();
  // The options are set in order and the chain stops at the first that fails; both protocol lists
  // hold only https, so a redirect to plain HTTP fails.
  const bool configured =
      curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_MAXREDIRS, limits.max_redirects) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_timeout_ms) == CURLE_OK &&
      // Signals cannot time out a transfer on a worker thread; the threaded resolver honours the time-outs.
      curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, write) == CURLE_OK &&
      curl_easy_setopt(handle, CURLOPT_WRITEDATA, sink) == CURLE_OK &&
      (ca_file.empty() || curl_easy_setopt(handle, CURLOPT_CAINFO, ca_file.c_str()) == CURLE_OK);
  // Resetting drops the half-configured handle so that the caller cannot perform it.
  if (!configured) curl.reset();
  return curl;
}

}  // namespace sumlet::shell
