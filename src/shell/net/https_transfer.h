// SPDX-License-Identifier: MIT
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace sumlet::shell {

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

struct TransferLimits {
  long connect_timeout_ms;
  long max_redirects;
};

// A transfer of `url` that speaks HTTPS only, redirects included, verifies certificates (against `ca_file`
// when given) and hands the body to `write`. Null when libcurl cannot start or an option does not take:
// a transfer without these restrictions is never made.
CurlHandle https_transfer(const std::string& url, const std::string& ca_file, TransferLimits limits,
                          curl_write_callback write, void* sink);

}  // namespace sumlet::shell
