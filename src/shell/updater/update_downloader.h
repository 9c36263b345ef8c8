// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace sumlet::shell {

// Blocking HTTPS downloads of the update manifest and of programs: certificate verification always on, redirects
// only to HTTPS, and a size limit per call. Bytes come back as they are, so binaries survive.
class UpdateDownloader {
 public:
  // An empty ca_file trusts the system's certificate authorities; tests name their own certificate.
  explicit UpdateDownloader(std::string ca_file = {});

  // The body of a 200 answer; throws std::runtime_error when the transfer fails, another status comes back or the
  // body would exceed max_bytes.
  std::string get(const std::string& url, std::size_t max_bytes) const;

 private:
  std::string ca_file_;
};

}  // namespace sumlet::shell
