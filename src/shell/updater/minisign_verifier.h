// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sumlet::shell {

// Checks minisign signatures (Ed25519) against one public key: legacy ones ("Ed", over the file itself) and prehashed
// ones ("ED", over the file's BLAKE2b-512 hash), each with the global signature that binds the trusted comment.
class MinisignVerifier {
 public:
  // `public_key` is the key line of a minisign .pub file, or the whole .pub file base64-encoded. Throws
  // std::invalid_argument when it is neither.
  explicit MinisignVerifier(std::string_view public_key);

  // Returns the signature's trusted comment only when `minisig`, the text of a .minisig file, is this key's valid
  // signature of `data` and of that comment; otherwise throws std::runtime_error saying why.
  std::string verify(std::string_view data, std::string_view minisig) const;

 private:
  std::array<unsigned char, 8> key_id_{};
  std::array<unsigned char, 32> key_{};
};

}  // namespace sumlet::shell
