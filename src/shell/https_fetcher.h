#pragma once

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

// One blocking GET over HTTPS with certificate verification always on. Redirects are followed only to HTTPS
// addresses, and the time-outs keep an unresponsive server from stalling the caller (start-up waits on it).
class HttpsFetcher {
 public:
  // An empty ca_file trusts the system's certificate authorities; tests name their own certificate and may shorten
  // the time-outs.
  explicit HttpsFetcher(std::string ca_file = {}, FetchTimeouts timeouts = {});

  // The body whatever the HTTP status; nothing when the transfer fails or the body is not UTF-8 text.
  std::optional<std::string> get(const std::string& url) const;

 private:
  std::string ca_file_;
  FetchTimeouts timeouts_;
};

}  // namespace sumlet::shell
