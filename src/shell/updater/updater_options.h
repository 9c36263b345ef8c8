// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace sumlet::shell {

// What an Updater works with. The program takes built_in(); tests fill in their own server, key and target.
struct UpdaterOptions {
  // HTTPS address of the update manifest.
  std::string manifest_url;
  // Minisign public key (see MinisignVerifier); empty turns updates off.
  std::string public_key;
  // The running program's version.
  std::string current_version;
  // What the program was built for, as release signatures name it: "linux-x86_64".
  std::string platform;
  // The user turned updates off (DISABLE_UPDATE=1): no request is made at all.
  bool disabled_by_user = false;
  // The file an update replaces; empty when the program's file cannot be found.
  std::string program_path;
  // Certificate authorities to trust instead of the system's.
  std::string ca_file;
  std::size_t max_manifest_bytes = std::size_t{64} << 10;
  std::size_t max_program_bytes = std::size_t{256} << 20;
  // The longest a download may take in all, however steadily bytes arrive: a server that sends a few a second
  // must not hold a check, or the window waiting on it, for long.
  std::chrono::milliseconds manifest_time_limit = std::chrono::seconds(30);
  std::chrono::milliseconds program_time_limit = std::chrono::minutes(15);

  // The build's endpoint, key, version and platform, the running executable found through /proc/self/exe, and
  // DISABLE_UPDATE from the environment.
  static UpdaterOptions built_in();
};

}  // namespace sumlet::shell
