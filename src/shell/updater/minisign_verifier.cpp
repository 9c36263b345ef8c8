// SPDX-License-Identifier: MIT
#include "updater/minisign_verifier.h"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sumlet::shell {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";
// A decoded key is 2 + 8 + 32 = 42 bytes and a decoded signature is 2 + 8 + 64 = 74 bytes, laid
// out as the algorithm tag, then the key id, then the raw key or signature.
constexpr std::size_t kAlgorithmBytes = 2;
constexpr std::size_t kKeyIdBytes = 8;
constexpr std::size_t kKeyBytes = kAlgorithmBytes + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES;
constexpr std::size_t kSignatureBytes = kAlgorithmBytes + kKeyIdBytes + crypto_sign_BYTES;

// The function-local static runs sodium_init once, and later calls reuse its result. A failure is
// remembered, so every later construction throws as well.
void ensure_sodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

// Padded standard base64 and nothing else: whitespace or trailing bytes would let two texts carry one key.
std::optional<Bytes> decode_base64(std::string_view text) {
  // This buffer is large enough for any decoding of the text. For a 56-character key line it holds
  // 56 / 4 * 3 + 3 = 45 bytes, and 42 of them are used.
  Bytes bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // With no characters to ignore and `end` required to reach the end of the text, a single stray
  // byte anywhere makes the decode fail.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// The lines of a minisign file, which ends in at most one line break; a carriage return before one is tolerated.
std::vector<std::string_view> lines_of(std::string_view text) {
  // Only one final line break is dropped. "a\nb\n" gives two lines, while "a\nb\n\n" gives three,
  // the last one empty, and then fails the callers' line-count checks.
  if (text.ends_with('\n')) text.remove_suffix(1);
  std::vector<std::string_view> lines;
  for (;;) {
    const auto at = text.find('\n');
    std::string_view line = text.substr(0, at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (at == std::string_view::npos) return lines;
    text.remove_prefix(at + 1);
  }
}

// Decoding succeeds only for exactly 42 bytes tagged "Ed", which is the only key algorithm
// accepted here.
std::optional<Bytes> key_line(std::string_view text) {
  auto bytes = decode_base64(text);
  if (!bytes || bytes->size() != kKeyBytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') return std::nullopt;
  return bytes;
}

[[noreturn]] void refuse(const char* why) { throw std::runtime_error(why); }

bool verifies(const unsigned char* signature, const unsigned char* message, std::size_t length,
              const std::array<unsigned char, 32>& key) {
  return crypto_sign_verify_detached(signature, message, length, key.data()) == 0;
}

}  // namespace

MinisignVerifier::MinisignVerifier(std::string_view public_key) {
  ensure_sodium();
  auto key = key_line(public_key);
  if (!key) {
    const auto file = decode_base64(public_key);
    // A failed decode yields no lines, so the size check below rejects it.
    const auto lines = file ? lines_of(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()))
                            : std::vector<std::string_view>{};
    if (lines.size() == 2 && lines[0].starts_with(kUntrusted)) key = key_line(lines[1]);
  }
  if (!key) throw std::invalid_argument("not a minisign public key");
  // Bytes 2 to 9 are the key id, which verify() compares with each signature's. Bytes 10 to 41 are
  // the Ed25519 key.
  std::copy_n(key->begin() + kAlgorithmBytes, kKeyIdBytes, key_id_.begin());
  std::copy_n(key->begin() + kAlgorithmBytes + kKeyIdBytes, key_.size(), key_.begin());
}

std::string MinisignVerifier::verify(std::string_view data, std::string_view minisig) const {
  const auto lines = lines_of(minisig);
  // Exactly four lines are accepted: the untrusted comment, the signature, the trusted comment and
  // the global signature.
  if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted)) {
    refuse("the signature is not in minisign's format");
  }
  const auto signature = decode_base64(lines[1]);
  const auto global = decode_base64(lines[3]);
  if (!signature || signature->size() != kSignatureBytes || !global || global->size() != crypto_sign_BYTES) {
    refuse("the signature is not in minisign's format");
  }
  // Any tag other than "Ed" or "ED" is refused before the key id is compared.
  const bool legacy = (*signature)[0] == 'E' && (*signature)[1] == 'd';
  const bool prehashed = (*signature)[0] == 'E' && (*signature)[1] == 'D';
  if (!legacy && !prehashed) refuse("the signature's algorithm is not Ed25519");
  if (!std::equal(key_id_.begin(), key_id_.end(), signature->begin() + kAlgorithmBytes)) {
    refuse("the signature was made with another key");
  }

  // This points at the 64 raw Ed25519 bytes that follow the tag and the key id.
  const unsigned char* file_signature = signature->data() + kAlgorithmBytes + kKeyIdBytes;
  bool file_ok = false;
  if (prehashed) {
    // This is an unkeyed BLAKE2b digest of 64 bytes, and the signature is checked against the
    // digest in place of the data.
    unsigned char hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr, 0);
    file_ok = verifies(file_signature, hash, sizeof hash, key_);
  } else {
    file_ok = verifies(file_signature, reinterpret_cast<const unsigned char*>(data.data()), data.size(), key_);
  }
  if (!file_ok) refuse("the signature does not match the file");

  // The trusted comment is signed together with the file's signature, so neither can be swapped on its own.
  const std::string_view comment = lines[2].substr(kTrusted.size());
  // The global signature covers the 64 file-signature bytes followed by the comment's bytes. A
  // 20-byte comment therefore gives an 84-byte message.
  Bytes signed_comment(file_signature, file_signature + crypto_sign_BYTES);
  signed_comment.insert(signed_comment.end(), comment.begin(), comment.end());
  if (!verifies(global->data(), signed_comment.data(), signed_comment.size(), key_)) {
    refuse("the signature's trusted comment has been altered");
  }
  // The comment is returned only after both the file signature and the global signature have
  // verified.
  return std::string(comment);
}

}  // namespace sumlet::shell
