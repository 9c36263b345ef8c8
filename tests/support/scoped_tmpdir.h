// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// A fresh directory named by TMPDIR for the life of a test, removed afterwards with TMPDIR restored.
class ScopedTmpdir {
 public:
  ScopedTmpdir() {
    // Any earlier TMPDIR, even an empty one, is kept so the destructor can restore it exactly.
    if (const char* previous = std::getenv("TMPDIR")) previous_ = previous;
    // On POSIX temp_directory_path reads TMPDIR, so a ScopedTmpdir made while another lives lands
    // inside the outer one.
    std::string pattern = std::filesystem::temp_directory_path() / "sumlet-test-XXXXXX";
    // mkdtemp fills in the XXXXXX in place. On failure the test is marked failed but still runs
    // with the unfilled pattern.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
    ::setenv("TMPDIR", path_.c_str(), 1);
  }

  ~ScopedTmpdir() {
    if (previous_) {
      ::setenv("TMPDIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
    std::error_code ignored;
    // The error_code overload keeps a missing or partly removable directory from throwing out of
    // the destructor.
    std::filesystem::remove_all(path_, ignored);
  }

  ScopedTmpdir(const ScopedTmpdir&) = delete;
  ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::optional<std::string> previous_;
};
