// SPDX-License-Identifier: MIT
#include "shell/updater/minisign_verifier.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "minisign_keys.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

// The bytes that are both written to program_file_ for minisign to sign and passed to verify, so
// the two always agree.
const std::string kProgram = "#!/bin/sh\necho sumlet 0.5.0\n";

// Line `index` of a .minisig text, changed by `change`.
std::string with_line(const std::string& minisig, std::size_t index, const std::function<void(std::string&)>& change) {
  // Splits on '\n', lets change edit the line at index, and ends every line, the last one
  // included, with "\n". A text ending in a newline therefore keeps its shape and gains no empty
  // line.
  std::string result;
  std::size_t start = 0;
  for (std::size_t i = 0; start < minisig.size(); ++i) {
    const std::size_t end = minisig.find('\n', start);
    std::string line = minisig.substr(start, end - start);
    if (i == index) change(line);
    result += line + "\n";
    // With no further newline, start jumps to the end, so the last piece is taken once and the
    // loop stops.
    start = end == std::string::npos ? minisig.size() : end + 1;
  }
  return result;
}

// A base64 line of a minisign file with its bytes changed by `change`.
std::string recoded(const std::string& line, const std::function<void(std::string& bytes)>& change) {
  // Decoded bytes are never longer than their base64 text, so line.size() leaves room; length
  // receives the real size.
  std::string bytes(line.size(), '\0');
  std::size_t length = 0;
  sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), line.data(), line.size(), nullptr,
                    &length, nullptr, sodium_base64_VARIANT_ORIGINAL);
  bytes.resize(length);
  change(bytes);
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.pop_back();  // the terminating NUL
  return text;
}

// The signature line's algorithm, two bytes, set to `algorithm`.
std::string with_algorithm(const std::string& minisig, const char* algorithm) {
  // Index 1 is the signature line; its first two decoded bytes are replaced, and the rest keeps
  // the original signature.
  return with_line(minisig, 1, [&](std::string& line) {
    line = recoded(line, [&](std::string& bytes) { bytes.replace(0, 2, algorithm); });
  });
}

// Members are built in declaration order: tmp_ exists before either key pair runs minisign inside
// it. The pairs are made before SetUp, which skips the test when minisign is absent.
class MinisignVerifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (MinisignKeys::tool_missing()) GTEST_SKIP() << "minisign is not installed";
    ASSERT_TRUE(keys_.ok() && other_keys_.ok());
    std::ofstream(program_file_, std::ios::binary) << kProgram;
  }

  ScopedTmpdir tmp_;
  MinisignKeys keys_{tmp_.path(), "release"};
  MinisignKeys other_keys_{tmp_.path(), "stranger"};
  std::string program_file_ = tmp_.file("sumlet-0.5.0");
};

TEST_F(MinisignVerifierTest, AcceptsTheKeyLineAndTheEncodedKeyFile) {
  // The file's length varies: minisign writes the key id in its comment without leading zeros.
  ASSERT_EQ(keys_.key_line().size(), 56u);
  const std::string signature = keys_.sign(program_file_, false);
  EXPECT_NO_THROW(MinisignVerifier(keys_.key_line()).verify(kProgram, signature));
  EXPECT_NO_THROW(MinisignVerifier(keys_.key_file_base64()).verify(kProgram, signature));
}

TEST_F(MinisignVerifierTest, RefusesMalformedKeys) {
  const std::string line = keys_.key_line();
  // Includes a line with "!" in its last position: 2 + 53 + 1 keeps the valid length of 56, so
  // only the bad character can cause the rejection.
  for (const std::string& key : {std::string(), std::string("RWQ"), line.substr(1), line + "AAAA", " " + line,
                                 line + "\n", keys_.key_file_base64().substr(4), "RW" + line.substr(2, 53) + "!",
                                 // The algorithm of prehashed signatures, which no public key carries.
                                 recoded(line, [](std::string& bytes) { bytes.replace(0, 2, "ED"); })}) {
    // Braces build a temporary; with parentheses, MinisignVerifier(key) as a statement would
    // declare a variable named key.
    EXPECT_THROW(MinisignVerifier{key}, std::invalid_argument) << "'" << key << "'";
  }
}

TEST_F(MinisignVerifierTest, AcceptsLegacyAndPrehashedSignatures) {
  const MinisignVerifier verifier(keys_.key_file_base64());
  for (bool legacy : {true, false}) {
    const std::string signature = keys_.sign(program_file_, legacy);
    // "Ed" and "ED" encode to these first letters.
    ASSERT_EQ(signature.substr(signature.find('\n') + 1, 2), legacy ? "RW" : "RU");
    EXPECT_NO_THROW(verifier.verify(kProgram, signature)) << (legacy ? "legacy" : "prehashed");
    // Lines ended in CR LF, as an editor on another system might save them, still carry the same signature.
    std::string crlf;
    // Each "\n" becomes "\r\n", and every other character is copied unchanged.
    for (char c : signature) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_NO_THROW(verifier.verify(kProgram, crlf));
  }
}

TEST_F(MinisignVerifierTest, RefusesEverythingElse) {
  struct Case {
    const char* name;
    std::function<void(std::string& data, std::string& minisig)> change;
    const char* problem;
  };
  std::string key_id;
  // Bytes 2 to 9 of the decoded key line are kept as this key's id.
  recoded(keys_.key_line(), [&](std::string& bytes) { key_id = bytes.substr(2, 8); });
  const Case cases[] = {
      {"another key's signature", [&](std::string&, std::string& sig) { sig = other_keys_.sign(program_file_, false); },
       "another key"},
      {"another key's signature under this key's id",
       [&](std::string&, std::string& sig) {
         // The other key's signature gets this key's id, so verification gets past the id check
         // and fails on the signature itself.
         sig = with_line(other_keys_.sign(program_file_, false), 1, [&](std::string& line) {
           line = recoded(line, [&](std::string& bytes) { bytes.replace(2, 8, key_id); });
         });
       },
       "does not match the file"},
      {"file changed", [](std::string& data, std::string&) { data += " "; }, "does not match the file"},
      {"file cut short", [](std::string& data, std::string&) { data.pop_back(); }, "does not match the file"},
      {"no file", [](std::string& data, std::string&) { data.clear(); }, "does not match the file"},
      {"trusted comment changed",
       [](std::string&, std::string& sig) { sig = with_line(sig, 2, [](std::string& line) { line += "!"; }); },
       "trusted comment has been altered"},
      {"global signature changed",
       [](std::string&, std::string& sig) {
         // Switches the character at index 5 between 'A' and 'B', so the line always changes,
         // whatever its original value.
         sig = with_line(sig, 3, [](std::string& line) { line[5] = line[5] == 'A' ? 'B' : 'A'; });
       },
       "trusted comment has been altered"},
      {"algorithm switched",
       [](std::string&, std::string& sig) {
         // A "\nRW" line means a legacy signature, so it is switched to prehashed, and otherwise
         // back to legacy.
         sig = with_algorithm(sig, sig.find("\nRW") != std::string::npos ? "ED" : "Ed");
       },
       "does not match the file"},
      {"unknown algorithm", [](std::string&, std::string& sig) { sig = with_algorithm(sig, "Ec"); }, "not Ed25519"},
      {"unsigned", [](std::string&, std::string& sig) { sig.clear(); }, "format"},
      {"not a signature", [](std::string&, std::string& sig) { sig = "signed, honestly\n"; }, "format"},
      {"global signature missing",
       [](std::string&, std::string& sig) { sig = sig.substr(0, sig.rfind('\n', sig.size() - 2) + 1); }, "format"},
      {"a fifth line", [](std::string&, std::string& sig) { sig += "AAAA\n"; }, "format"},
      {"untrusted comment unmarked",
       [](std::string&, std::string& sig) { sig = with_line(sig, 0, [](std::string& line) { line.erase(0, 2); }); },
       "format"},
      {"trusted comment unmarked",
       [](std::string&, std::string& sig) { sig = with_line(sig, 2, [](std::string& line) { line.erase(0, 1); }); },
       "format"},
      {"signature not base64",
       [](std::string&, std::string& sig) { sig = with_line(sig, 1, [](std::string& line) { line[10] = '*'; }); },
       "format"},
      {"signature cut short",
       [](std::string&, std::string& sig) { sig = with_line(sig, 1, [](std::string& line) { line.resize(96); }); },
       "format"},
      {"global signature cut short",
       [](std::string&, std::string& sig) { sig = with_line(sig, 3, [](std::string& line) { line.resize(84); }); },
       "format"},
  };
  const MinisignVerifier verifier(keys_.key_line());
  // Every case runs for both signature kinds, each time on a fresh signature and fresh data,
  // because change edits them in place.
  for (bool legacy : {true, false}) {
    for (const Case& c : cases) {
      std::string data = kProgram;
      std::string signature = keys_.sign(program_file_, legacy);
      c.change(data, signature);
      try {
        verifier.verify(data, signature);
        // Reached only if verify returned without throwing.
        ADD_FAILURE() << "accepted: " << c.name << (legacy ? " (legacy)" : " (prehashed)");
      } catch (const std::runtime_error& error) {
        // The message has to contain the case's problem text, so each case is tied to the check
        // that should reject it.
        EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos)
            << c.name << (legacy ? " (legacy)" : " (prehashed)") << ": " << error.what();
      }
    }
  }
}

}  // namespace
}  // namespace sumlet::shell
