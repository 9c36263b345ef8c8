// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// A password-less key pair made by the real minisign tool in a directory of the test's, and signatures made with it.
class MinisignKeys {
 public:
  MinisignKeys(const std::string& dir, const std::string& name);

  // minisign is not installed: the tests cannot run here.
  static bool tool_missing();
  // False when minisign failed to make the pair.
  bool ok() const { return ok_; }

  // The key line of the .pub file, as `minisign -P` takes it.
  std::string key_line() const;
  // The whole .pub file base64-encoded, as the build stores it.
  std::string key_file_base64() const;

  // The .minisig text for `file`: legacy ("Ed") or prehashed ("ED"). Empty when minisign fails.
  std::string sign(const std::string& file, bool legacy, const std::string& trusted_comment = "release") const;

 private:
  std::string dir_;
  std::string public_file_;
  std::string secret_file_;
  bool ok_ = false;
};
