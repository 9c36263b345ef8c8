// SPDX-License-Identifier: MIT
#include "updater/updater.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "files/durable_file.h"

namespace sumlet::shell {
namespace {

// Takes errno as an argument so that nothing runs between the failed call and reading it.
[[noreturn]] void fail(const char* what, const std::string& path, int cause) {
  throw std::runtime_error(what + path + ": " + std::strerror(cause));
}

// The new program is written beside the old one and renamed over it: a crash or a full disk leaves the old
// program, never a half-written one, and the running process keeps its inode.
void replace_program(const std::string& path, std::string_view bytes) {
  struct stat target {};
  if (::lstat(path.c_str(), &target) != 0) fail("cannot install the update over ", path, errno);
  if (!S_ISREG(target.st_mode)) throw std::runtime_error("cannot install the update: " + path + " is not a file");

  const std::filesystem::path program(path);
  const std::string dir = program.parent_path().empty() ? "." : program.parent_path().string();
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) fail("cannot write the update next to ", path, errno);
  const int error = replace_file_at(dir_fd, program.filename().string(), bytes, 0755);
  ::close(dir_fd);
  if (error != 0) fail("cannot write the update next to ", path, error);
}

// What a release's signature must say in its trusted comment for this program, version and platform.
std::string release_comment(const std::string& version, const std::string& platform) {
  return "sumlet " + version + " " + platform;
}

}  // namespace

Updater::Updater(UpdaterOptions options)
    : options_(std::move(options)), current_(options_.current_version), downloader_(options_.ca_file, &stopping_) {
  if (!options_.public_key.empty()) verifier_.emplace(options_.public_key);
}

UpdateManifest Updater::latest() const {
  try {
    return UpdateManifest::parse(
        downloader_.get(options_.manifest_url, options_.max_manifest_bytes, options_.manifest_time_limit));
  } catch (const std::invalid_argument& error) {
    throw std::runtime_error(error.what());
  }
}

std::string Updater::off_reason() const {
  if (!verifier_) return "updates are turned off in this build";
  if (options_.disabled_by_user) return "updates are turned off by DISABLE_UPDATE=1";
  if (options_.program_path.empty()) return "the program's own file cannot be found";
  if (options_.program_path.starts_with("/usr/")) {
    return "Sumlet is installed in " + options_.program_path + " by the system, whose package manager updates it";
  }
  const std::filesystem::path folder = std::filesystem::path(options_.program_path).parent_path();
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
    return "the program's folder " + folder.string() + " cannot be written by you";
  }
  return {};
}

UpdateCheck Updater::check() const {
  if (!off_reason().empty()) return UpdateCheck{false, current_.text(), {}};
  const UpdateManifest manifest = latest();
  return UpdateCheck{manifest.version() > current_, manifest.version().text(), manifest.notes()};
}

std::string Updater::install() const {
  if (const std::string off = off_reason(); !off.empty()) throw std::runtime_error(off);
  const UpdateManifest manifest = latest();
  if (!(manifest.version() > current_)) {
    throw std::runtime_error("no newer version to install: " + manifest.version().text() + " is offered, " +
                             current_.text() + " is running");
  }
  const std::string program = downloader_.get(manifest.url(), options_.max_program_bytes, options_.program_time_limit);
  const std::string signed_for = verifier_->verify(program, manifest.signature());
  // The signature covers the comment, so an older release signed with the same key cannot pass for this one.
  const std::string expected = release_comment(manifest.version().text(), options_.platform);
  if (signed_for != expected) {
    throw std::runtime_error("the download is signed as \"" + signed_for + "\", not as \"" + expected + "\"");
  }
  replace_program(options_.program_path, program);
  return manifest.version().text();
}

}  // namespace sumlet::shell
