// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// The loopback servers of https_server.py, with a throwaway self-signed certificate for 127.0.0.1 made by
// openssl in work_dir, serving the files under `fixtures` (if given) at /fixture/. The servers stop with this
// object, or on their own after a while should the test die.
class HttpsTestServer {
 public:
  explicit HttpsTestServer(const std::string& work_dir, const std::string& fixtures = {});
  ~HttpsTestServer();
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  // openssl or python3 is not installed: the tests cannot run here.
  bool tools_missing() const { return tools_missing_; }
  // Empty once the servers are up; otherwise what went wrong.
  const std::string& failure() const { return failure_; }

  const std::string& ca_file() const { return cert_; }
  std::string https_url(std::string_view path) const;
  std::string http_url(std::string_view path) const;
  // The HTTPS server under a name its certificate does not cover.
  std::string misnamed_url(std::string_view path) const;

 private:
  bool make_certificate(const std::string& work_dir);
  bool start_servers(const std::string& fixtures);

  std::string cert_;
  std::string key_;
  bool tools_missing_ = false;
  std::string failure_;
  pid_t pid_ = -1;
  int stdin_ = -1;
  int https_port_ = 0;
  int http_port_ = 0;
};
