#pragma once

#include <optional>
#include <string>

namespace sumlet::shell {

// One blocking GET over HTTPS with certificate verification always on. Redirects are followed only to HTTPS
// addresses, and time-outs (3 s to connect, 10 s in all) keep an unresponsive server from stalling the caller.
class HttpsFetcher {
 public:
  // An empty ca_file trusts the system's certificate authorities; tests name their own certificate.
  explicit HttpsFetcher(std::string ca_file = {});

  // The body whatever the HTTP status; nothing when the transfer fails or the body is not UTF-8 text.
  std::optional<std::string> get(const std::string& url) const;

 private:
  std::string ca_file_;
};

}  // namespace sumlet::shell
