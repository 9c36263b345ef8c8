// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "updater/minisign_verifier.h"
#include "updater/semantic_version.h"
#include "updater/update_check.h"
#include "updater/update_downloader.h"
#include "updater/update_manifest.h"
#include "updater/updater_options.h"

namespace sumlet::shell {

// Checks the update endpoint, installs a newer release over the program's file once its signature verifies, and
// restarts the program. check() and install() may run on worker threads at once; every failure throws
// std::runtime_error with a message for the user.
//
// Updates are off without a public key, with DISABLE_UPDATE=1, when the program's file is unknown, lies under /usr
// (a package manager's, which updates it) or in a folder the user cannot write.
class Updater {
 public:
  // Throws std::invalid_argument when the public key is set but malformed, or the current version is not semantic.
  explicit Updater(UpdaterOptions options);

  // Never available, and no request is made, when updates are off.
  UpdateCheck check() const;

  // Downloads the announced release, verifies it against the public key and puts it in place of the program in one
  // rename, so the program's file is either the old one or the whole new one. The signature's trusted comment must
  // name this program, the announced version and this platform ("sumlet 0.5.0 linux-x86_64"), and that version
  // must be newer than the running one: an old release signed with the same key never installs. Returns the
  // installed version. On failure the program's file is untouched. The running process keeps its old code until
  // the window relaunches the program.
  std::string install() const;

  // Why updates are off, or empty when they are on.
  std::string off_reason() const;

  // Ends a download under way, and any later one, with an error: closing the window never waits on the network.
  void stop() { stopping_ = true; }

 private:
  UpdateManifest latest() const;

  UpdaterOptions options_;
  SemanticVersion current_;
  std::optional<MinisignVerifier> verifier_;
  std::atomic<bool> stopping_{false};
  UpdateDownloader downloader_;
};

}  // namespace sumlet::shell
