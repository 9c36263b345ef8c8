// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

namespace sumlet::shell {

// Blocking HTTPS downloads of the update manifest and of programs: certificate verification always on, redirects
// only to HTTPS, and a size limit per call. Bytes come back as they are, so binaries survive.
class UpdateDownloader {
 public:
  // An empty ca_file trusts the system's certificate authorities; tests name their own certificate. A transfer
  // under way ends soon after *stop turns true.
  explicit UpdateDownloader(std::string ca_file = {}, const std::atomic<bool>* stop = nullptr);

  // The body of a 200 answer; throws std::runtime_error when the transfer fails, is stopped, takes longer than
  // time_limit, another status comes back or the body would exceed max_bytes.
  std::string get(const std::string& url, std::size_t max_bytes, std::chrono::milliseconds time_limit) const;

 private:
  std::string ca_file_;
  const std::atomic<bool>* stop_;
};

}  // namespace sumlet::shell
