// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

namespace sumlet::shell {

// How long a download may wait. The connection phase includes the TLS handshake, so a server that accepts but never
// speaks is cut off by `connect`; one that stalls later, by `total`.
struct FetchTimeouts {
  std::chrono::milliseconds connect{3'000};
  std::chrono::milliseconds total{10'000};
};

struct HttpsResponse {
  long status = 0;
  std::string body;
};

// One blocking GET over HTTPS with certificate verification always on. Redirects are followed only to HTTPS
// addresses, and the time-outs keep an unresponsive server from holding the caller for long.
class HttpsFetcher {
 public:
  // An empty ca_file trusts the system's certificate authorities; tests name their own certificate and may shorten
  // the time-outs. A transfer ends soon after `stop` turns true, so a program can quit in the middle of one.
  explicit HttpsFetcher(std::string ca_file = {}, FetchTimeouts timeouts = {}, const std::atomic<bool>* stop = nullptr);

  // The final answer's status and body; nothing when the transfer fails or the body is not UTF-8 text.
  std::optional<HttpsResponse> fetch(const std::string& url) const;

  // The body whatever the HTTP status.
  std::optional<std::string> get(const std::string& url) const;

 private:
  std::string ca_file_;
  FetchTimeouts timeouts_;
  const std::atomic<bool>* stop_;
};

}  // namespace sumlet::shell
