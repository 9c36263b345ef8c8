// SPDX-License-Identifier: MIT
#include "shell/updater/update_manifest.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sumlet::shell {
namespace {

// A signature laid out over several lines; the doubled backslashes put JSON escapes into the
// document, which the parser turns into real newlines, as the later check on signature() shows.
constexpr const char* kSignature = "untrusted comment: x\\nRUQ\\ntrusted comment: y\\nAA==\\n";

// The manifest also carries pub_date, which nothing reads here: parse accepts members it does not
// use instead of refusing them.
TEST(UpdateManifest, ReadsTheMembers) {
  const auto manifest = UpdateManifest::parse(
      R"({"version": "0.5.0", "url": "https://updates.example/sumlet-0.5.0", "signature": "sig", "notes": "Faster.",
          "pub_date": "2025-01-01"})");
  EXPECT_EQ(manifest.version().text(), "0.5.0");
  EXPECT_EQ(manifest.url(), "https://updates.example/sumlet-0.5.0");
  EXPECT_EQ(manifest.signature(), "sig");
  EXPECT_EQ(manifest.notes(), "Faster.");
}

// Of the members read, only notes may be absent, and its absence yields an empty string instead of
// an error.
TEST(UpdateManifest, NotesMayBeLeftOut) {
  const auto manifest = UpdateManifest::parse(
      std::string(R"({"version": "0.5.0", "url": "https://u.example/p", "signature": ")") + kSignature + "\"}");
  EXPECT_EQ(manifest.notes(), "");
  EXPECT_EQ(manifest.signature(), "untrusted comment: x\nRUQ\ntrusted comment: y\nAA==\n");
}

// Each case pairs an input with a phrase the error message must contain, so the message names the
// rule that failed and not only that parsing failed.
TEST(UpdateManifest, RefusesWhatIsMalformed) {
  struct Case {
    const char* json;
    const char* problem;
  };
  // The https check is strict: the scheme must be lowercase, a host must follow it, and a space or
  // control character anywhere in the address is refused; a truncated object counts as not JSON,
  // not as a missing member.
  const Case cases[] = {
      {"", "not JSON"},
      {R"({"version": "0.5.0", "url": "https://u.example/p", "signature": "s")", "not JSON"},
      {R"(["0.5.0", "https://u.example/p", "s"])", "not a JSON object"},
      {R"("0.5.0")", "not a JSON object"},
      {R"({"url": "https://u.example/p", "signature": "s"})", "no \"version\""},
      {R"({"version": "0.5.0", "signature": "s"})", "no \"url\""},
      {R"({"version": "0.5.0", "url": "https://u.example/p"})", "no \"signature\""},
      {R"({"version": 5, "url": "https://u.example/p", "signature": "s"})", "\"version\" is not text"},
      {R"({"version": "0.5.0", "url": null, "signature": "s"})", "\"url\" is not text"},
      {R"({"version": "0.5.0", "url": "https://u.example/p", "signature": ["s"]})", "\"signature\" is not text"},
      {R"({"version": "0.5.0", "url": "https://u.example/p", "signature": "s", "notes": 1})", "\"notes\" is not text"},
      {R"({"version": "v0.5.0", "url": "https://u.example/p", "signature": "s"})", "not a semantic version"},
      {R"({"version": "0.5", "url": "https://u.example/p", "signature": "s"})", "not a semantic version"},
      {R"({"version": "0.5.0", "url": "http://u.example/p", "signature": "s"})", "not an https:// address"},
      {R"({"version": "0.5.0", "url": "HTTPS://u.example/p", "signature": "s"})", "not an https:// address"},
      {R"({"version": "0.5.0", "url": "file:///usr/bin/sumlet", "signature": "s"})", "not an https:// address"},
      {R"({"version": "0.5.0", "url": "https://", "signature": "s"})", "not an https:// address"},
      {R"({"version": "0.5.0", "url": "https:///p", "signature": "s"})", "not an https:// address"},
      {R"({"version": "0.5.0", "url": "https://u.example/a b", "signature": "s"})", "not an https:// address"},
      {R"({"version": "0.5.0", "url": "https://u.example/p\n", "signature": "s"})", "not an https:// address"},
      {R"({"version": "0.5.0", "url": "https://u.example/p", "signature": ""})", "\"signature\" is empty"},
  };
  // An exception other than std::invalid_argument would escape the loop and fail the test, so each
  // case also fixes the exception type.
  for (const Case& c : cases) {
    try {
      UpdateManifest::parse(c.json);
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << c.json << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace sumlet::shell
