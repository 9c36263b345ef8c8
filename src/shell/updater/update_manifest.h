// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "updater/semantic_version.h"

namespace sumlet::shell {

// What the update endpoint announces, as JSON:
//   {"version": "0.5.0", "url": "https://…/sumlet-0.5.0", "signature": "<the .minisig file>", "notes": "…"}
// "notes" may be left out; other members are ignored, so that later manifests can add some.
class UpdateManifest {
 public:
  // Throws std::invalid_argument naming the first problem: not JSON, not an object, a member missing or of the
  // wrong type, a version that is not semantic, an address that is not https://, an empty signature.
  static UpdateManifest parse(std::string_view json);

  const SemanticVersion& version() const { return version_; }
  const std::string& url() const { return url_; }
  const std::string& signature() const { return signature_; }
  const std::string& notes() const { return notes_; }

 private:
  UpdateManifest(SemanticVersion version, std::string url, std::string signature, std::string notes);

  SemanticVersion version_;
  std::string url_;
  std::string signature_;
  std::string notes_;
};

}  // namespace sumlet::shell
