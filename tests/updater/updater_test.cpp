// SPDX-License-Identifier: MIT
#include "shell/updater/updater.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "minisign_keys.h"
#include "support/file_text.h"
#include "support/https_test_server.h"
#include "support/permissions_bind.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

// The programs are shell scripts, so the installed file can be run and its output compared.
const std::string kOldProgram = "#!/bin/sh\necho sumlet 0.4.0\n";
const std::string kNewProgram = "#!/bin/sh\necho sumlet 0.5.0\n";
const std::string kOlderRelease = "#!/bin/sh\necho sumlet 0.3.0\n";
const std::string kPlatform = "linux-x86_64";
// The trusted comment every release signature must carry: program name, version and platform; the
// refusal cases below change each part in turn.
const std::string kReleaseComment = "sumlet 0.5.0 " + kPlatform;

// The temporary ofstream is flushed and closed at the end of its statement, so the permissions are
// set on the finished file.
void write_file(const std::string& path, const std::string& text, std::filesystem::perms mode) {
  std::ofstream(path, std::ios::binary) << text;
  std::filesystem::permissions(path, mode);
}

// Lowercase hex of each byte, high nibble first: "A" (0x41) gives "41". Bodies go into a /hex/
// path this way, and the install test shows the server answers with the original bytes.
std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

// Order follows the directory iterator, which is unspecified; callers only compare against
// one-entry lists, where order cannot matter.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

// What the endpoint serves; each case changes some of it.
struct Release {
  std::string version = "0.5.0";
  std::string notes = "Faster sums.";
  std::string program;
  std::string program_url;
  // Left empty, the manifest gets no "signature" member at all.
  std::optional<std::string> signature;
  // Served instead of the manifest built from the fields above.
  std::optional<std::string> manifest;
  // Serves the manifest over http instead of https.
  bool plain_http_endpoint = false;
};

class UpdaterTest : public ::testing::Test {
 protected:
  // Missing tools skip the tests instead of failing them. The release files are written 0644
  // because they are only signed and served, while the installed program must come out 0755.
  void SetUp() override {
    if (MinisignKeys::tool_missing()) GTEST_SKIP() << "minisign is not installed";
    if (server_.tools_missing()) GTEST_SKIP() << server_.failure();
    ASSERT_EQ(server_.failure(), "");
    ASSERT_TRUE(keys_.ok() && other_keys_.ok());
    std::filesystem::create_directory(bin_dir_);
    write_file(program_path_, kOldProgram, std::filesystem::perms(0755));
    write_file(new_program_file_, kNewProgram, std::filesystem::perms(0644));
    write_file(older_release_file_, kOlderRelease, std::filesystem::perms(0644));
  }

  // A valid release: the new program served over https and signed by the trusted key with the
  // expected trusted comment; legacy is handed on unchanged to MinisignKeys::sign.
  Release release(bool legacy = false) const {
    Release r;
    r.program = kNewProgram;
    r.program_url = served(kNewProgram, "sumlet-0.5.0");
    r.signature = keys_.sign(new_program_file_, legacy, kReleaseComment);
    return r;
  }

  // The name is the last path segment, so the downloaded address ends in the release's file name.
  std::string served(const std::string& body, const std::string& name, bool https = true) const {
    const std::string path = "/hex/" + hex(body) + "/" + name;
    return https ? server_.https_url(path) : server_.http_url(path);
  }

  // The updater trusts keys_ and the test server's CA and claims version 0.4.0 on kPlatform, so
  // the default 0.5.0 release is newer. The manifest's address encodes its body, so changes to the
  // release must be made before this is called.
  UpdaterOptions options_for(const Release& r) const {
    nlohmann::json manifest{{"version", r.version}, {"url", r.program_url}, {"notes", r.notes}};
    if (r.signature) manifest["signature"] = *r.signature;
    UpdaterOptions options;
    options.manifest_url = served(r.manifest.value_or(manifest.dump()), "update.json", !r.plain_http_endpoint);
    options.public_key = keys_.key_file_base64();
    options.current_version = "0.4.0";
    options.platform = kPlatform;
    options.program_path = program_path_;
    options.ca_file = server_.ca_file();
    return options;
  }

  // tmp_ is declared first, so it is built before and destroyed after everything placed inside it.
  ScopedTmpdir tmp_;
  HttpsTestServer server_{tmp_.path()};
  MinisignKeys keys_{tmp_.path(), "release"};
  MinisignKeys other_keys_{tmp_.path(), "stranger"};
  std::string new_program_file_ = tmp_.file("sumlet-0.5.0");
  std::string older_release_file_ = tmp_.file("sumlet-0.3.0");
  std::string bin_dir_ = tmp_.file("bin");
  // The program sits alone in its own folder, so names_in can reveal any temporary file left
  // beside it.
  std::string program_path_ = bin_dir_ + "/sumlet";
};

// Runs once per signing mode, each time from the old program.
TEST_F(UpdaterTest, InstallsASignedNewerReleaseInOneStep) {
  for (bool legacy : {false, true}) {
    // Written 0700, so a 0755 result shows install sets the mode itself instead of keeping the old
    // file's.
    write_file(program_path_, kOldProgram, std::filesystem::perms(0700));
    // The running program holds its file open; it must keep reading the old one.
    const int running = ::open(program_path_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);

    // install returns the text of the version it put in place.
    EXPECT_EQ(Updater(options_for(release(legacy))).install(), "0.5.0");

    EXPECT_EQ(file_text(program_path_), kNewProgram);
    struct stat installed {};
    ASSERT_EQ(::stat(program_path_.c_str(), &installed), 0);
    // Only permission bits are compared, masking off the file type.
    EXPECT_EQ(installed.st_mode & 07777, 0755u);
    FILE* run = ::popen(program_path_.c_str(), "r");
    ASSERT_NE(run, nullptr);
    char said[64] = {};
    EXPECT_NE(std::fgets(said, sizeof said, run), nullptr);
    // pclose returns the shell's exit status, 0 when the script ran to its end.
    EXPECT_EQ(::pclose(run), 0);
    EXPECT_STREQ(said, "sumlet 0.5.0\n");
    EXPECT_EQ(names_in(bin_dir_), std::vector<std::string>{"sumlet"}) << "a temporary file was left behind";
    char old_text[64] = {};
    // The descriptor opened before install still reads the old contents, which holds only if the
    // old file was not overwritten in place and the name now leads to a different file.
    EXPECT_EQ(::pread(running, old_text, sizeof old_text - 1, 0), static_cast<ssize_t>(kOldProgram.size()));
    EXPECT_EQ(std::string(old_text), kOldProgram);
    ::close(running);
  }
}

// Each case changes one thing in a valid release or in the options; every one must throw naming
// its problem and leave the program and its folder as they were.
TEST_F(UpdaterTest, RefusesAndLeavesTheProgramAlone) {
  struct Case {
    const char* name;
    std::function<void(Release&)> release;
    std::function<void(UpdaterOptions&)> options;
    const char* problem;
  };
  const Case cases[] = {
      {"signed with another key",
       [&](Release& r) { r.signature = other_keys_.sign(new_program_file_, false); },
       {},
       "another key"},
      {"program changed after signing",
       [&](Release& r) { r.program_url = served(r.program + "\n", "sumlet-0.5.0"); },
       {},
       "does not match the file"},
      {"trusted comment changed",
       [](Release& r) { r.signature->replace(r.signature->find("sumlet 0.5.0"), 12, "sumlet 0.9.0"); },
       {},
       "trusted comment has been altered"},
      // The release a signature was made for is bound to it: none passes for another.
      {"an older release, correctly signed, offered as newer",
       [&](Release& r) {
         // The older program is served under the new release's name, with a genuine signature, so
         // only the version inside the trusted comment gives it away.
         r.program_url = served(kOlderRelease, "sumlet-0.5.0");
         r.signature = keys_.sign(older_release_file_, false, "sumlet 0.3.0 " + kPlatform);
       },
       {},
       "signed as \"sumlet 0.3.0 linux-x86_64\", not as \"sumlet 0.5.0 linux-x86_64\""},
      {"signed for another platform",
       [&](Release& r) { r.signature = keys_.sign(new_program_file_, false, "sumlet 0.5.0 linux-aarch64"); },
       {},
       "not as \"sumlet 0.5.0 linux-x86_64\""},
      {"signed as another program",
       [&](Release& r) { r.signature = keys_.sign(new_program_file_, false, "sumlet-cli 0.5.0 " + kPlatform); },
       {},
       "signed as \"sumlet-cli 0.5.0"},
      {"signed without naming the release",
       [&](Release& r) { r.signature = keys_.sign(new_program_file_, false, "release"); },
       {},
       "signed as \"release\""},
      {"signed as the release with more after it",
       [&](Release& r) { r.signature = keys_.sign(new_program_file_, true, kReleaseComment + " beta"); },
       {},
       "not as"},
      {"unsigned", [](Release& r) { r.signature.reset(); }, {}, "no \"signature\""},
      {"empty signature", [](Release& r) { r.signature = ""; }, {}, "\"signature\" is empty"},
      {"program over plain HTTP",
       [&](Release& r) { r.program_url = served(r.program, "sumlet-0.5.0", false); },
       {},
       "not an https:// address"},
      {"endpoint over plain HTTP", [](Release& r) { r.plain_http_endpoint = true; }, {}, "download failed"},
      {"manifest not JSON", [](Release& r) { r.manifest = R"({"version": "0.5.0")"; }, {}, "not JSON"},
      {"manifest without url",
       [](Release& r) { r.manifest = R"({"version": "0.5.0", "signature": "s"})"; },
       {},
       "no \"url\""},
      {"older version", [](Release& r) { r.version = "0.3.9"; }, {}, "no newer version"},
      {"same version", [](Release& r) { r.version = "0.4.0"; }, {}, "no newer version"},
      {"pre-release of the same version", [](Release& r) { r.version = "0.4.0-rc.1"; }, {}, "no newer version"},
      {"program missing on the server",
       [&](Release& r) { r.program_url = server_.https_url("/status/404/sumlet-0.5.0"); },
       {},
       "answered 404"},
      {"program larger than allowed",
       {},
       [](UpdaterOptions& o) { o.max_program_bytes = kNewProgram.size() - 1; },
       "more than"},
      {"manifest larger than allowed", {}, [](UpdaterOptions& o) { o.max_manifest_bytes = 64; }, "more than"},
      {"updates turned off", {}, [](UpdaterOptions& o) { o.public_key.clear(); }, "turned off"},
      {"program's file unknown", {}, [](UpdaterOptions& o) { o.program_path.clear(); }, "cannot be found"},
      {"DISABLE_UPDATE=1", {}, [](UpdaterOptions& o) { o.disabled_by_user = true; }, "DISABLE_UPDATE=1"},
  };
  // Each case starts from a fresh valid release; release changes run before options_for because
  // the manifest's address is built from the release, option changes after.
  for (const Case& c : cases) {
    Release r = release();
    if (c.release) c.release(r);
    UpdaterOptions options = options_for(r);
    if (c.options) c.options(options);
    try {
      Updater(options).install();
      ADD_FAILURE() << "installed: " << c.name;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << c.name << ": " << error.what();
    }
    // Checked after each case, whether install threw or not.
    EXPECT_EQ(file_text(program_path_), kOldProgram) << c.name;
    EXPECT_EQ(names_in(bin_dir_), std::vector<std::string>{"sumlet"}) << c.name;
  }
}

TEST_F(UpdaterTest, RefusesWhenTheProgramCannotBeReplaced) {
  const std::string long_name = bin_dir_ + "/" + std::string(245, 's');  // its temporary sibling's name is too long
  write_file(long_name, kOldProgram, std::filesystem::perms(0755));
  std::filesystem::create_directory(bin_dir_ + "/folder");
  // A file whose temporary sibling cannot be named, a folder, and a path with nothing at it: none
  // can be replaced.
  for (const std::string& target : {long_name, bin_dir_ + "/folder", bin_dir_ + "/missing"}) {
    UpdaterOptions options = options_for(release());
    options.program_path = target;
    EXPECT_THROW(Updater(options).install(), std::runtime_error) << target;
  }
  // The long-named file still holds its old text after the refused install.
  EXPECT_EQ(file_text(long_name), kOldProgram);
  std::filesystem::remove(long_name);
  std::filesystem::remove(bin_dir_ + "/folder");
  EXPECT_EQ(names_in(bin_dir_), std::vector<std::string>{"sumlet"});
}

TEST_F(UpdaterTest, RemovesAHalfWrittenUpdate) {
  const UpdaterOptions options = options_for(release());
  // Flushing stdio before fork keeps buffered output from being written twice, once by each
  // process.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A file limit below the program's size fails the write after the temporary file exists, as a full disk would.
    ::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both 8 bytes, below the program's size; with SIGXFSZ ignored, the
    // oversized write fails with an error instead of ending the child.
    const rlimit limit{8, 8};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child leaves through _exit, skipping destructors and atexit handlers, so it never tears
    // down the fixture and test state it copied from the parent; status 0 means install threw a
    // runtime_error.
    try {
      Updater(options).install();
    } catch (const std::runtime_error&) {
      ::_exit(0);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the update was not refused";
  // The refused install must have removed its temporary file and left the program intact.
  EXPECT_EQ(file_text(program_path_), kOldProgram);
  EXPECT_EQ(names_in(bin_dir_), std::vector<std::string>{"sumlet"});
}

// Availability follows precedence against 0.4.0 alone: 1.0.0-beta.1 is newer, while 0.4.0-rc.1 and
// 0.3.12 rank below it. Version and notes are reported even when nothing newer is offered.
TEST_F(UpdaterTest, ChecksForANewerVersion) {
  struct Case {
    const char* offered;
    bool available;
  };
  for (const Case& c : {Case{"0.5.0", true}, Case{"0.4.1", true}, Case{"1.0.0-beta.1", true}, Case{"0.4.0", false},
                        Case{"0.4.0-rc.1", false}, Case{"0.3.12", false}}) {
    Release r = release();
    r.version = c.offered;
    const UpdateCheck check = Updater(options_for(r)).check();
    EXPECT_EQ(check.available, c.available) << c.offered;
    EXPECT_EQ(check.version, c.offered);
    EXPECT_EQ(check.notes, "Faster sums.");
  }
}

// An HTML answer fails parsing and a plain-http endpoint fails the download; check throws in both
// cases instead of reporting that no update exists.
TEST_F(UpdaterTest, CheckFailsOnABadManifest) {
  Release r = release();
  r.manifest = "<html>404</html>";
  EXPECT_THROW(Updater(options_for(r)).check(), std::runtime_error);
  r.plain_http_endpoint = true;
  r.manifest.reset();
  EXPECT_THROW(Updater(options_for(r)).check(), std::runtime_error);
}

// A server that sends a few bytes a second never stalls the transfer, yet must not hold a check for long; closing
// the window ends a download under way at once.
TEST_F(UpdaterTest, DownloadsHaveATimeLimitAndStopWhenAsked) {
  UpdaterOptions options = options_for(release());
  options.manifest_url = server_.https_url("/drip/update.json");
  // The limit caps the whole transfer, not idle time, so the slow sender is cut off after about
  // two seconds; ten seconds is a loose upper bound.
  options.manifest_time_limit = std::chrono::seconds(2);
  auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(Updater(options).check(), std::runtime_error);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));

  // A stalling server under a ten-minute limit can only end early through stop().
  options.manifest_url = server_.https_url("/stall/update.json");
  options.manifest_time_limit = std::chrono::minutes(10);
  Updater updater(options);
  started = std::chrono::steady_clock::now();
  // stop() is called from another thread while check() is blocked in the download, so the two must
  // be able to run at the same time.
  std::thread closing([&updater] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    updater.stop();
  });
  EXPECT_THROW(updater.check(), std::runtime_error);
  closing.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

// Updates are off where the user cannot or should not replace the program; the endpoint is not even asked.
TEST_F(UpdaterTest, UpdatesAreOffWhereTheProgramIsNotTheUsersToReplace) {
  struct Case {
    const char* name;
    std::function<void(UpdaterOptions&)> options;
    const char* reason;
  };
  const Case cases[] = {
      {"DISABLE_UPDATE=1", [](UpdaterOptions& o) { o.disabled_by_user = true; },
       "updates are turned off by DISABLE_UPDATE=1"},
      {"installed by the system", [](UpdaterOptions& o) { o.program_path = "/usr/bin/sumlet"; },
       "Sumlet is installed in /usr/bin/sumlet by the system, whose package manager updates it"},
      {"a folder the user cannot write",
       [&](UpdaterOptions&) { std::filesystem::permissions(bin_dir_, std::filesystem::perms(0555)); },
       "the program's folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpdaterOptions options = options_for(release());
    // With nothing listening, a check that reached the network would throw; check returning
    // normally shows the off reason stops it first.
    options.manifest_url = "https://127.0.0.1:1/desktop/update.json";  // nothing listens there
    c.options(options);
    const PermissionsBind bind;
    ASSERT_TRUE(bind.binds());
    const Updater updater(options);
    EXPECT_NE(updater.off_reason().find(c.reason), std::string::npos) << updater.off_reason();
    // While updates are off, check reports the current version as not available and does not
    // throw.
    const UpdateCheck check = updater.check();
    EXPECT_FALSE(check.available);
    EXPECT_EQ(check.version, "0.4.0");
    try {
      updater.install();
      ADD_FAILURE() << "installed";
    } catch (const std::runtime_error& error) {
      // install throws exactly the off_reason text.
      EXPECT_EQ(std::string(error.what()), updater.off_reason());
    }
    // Restores write permission before the next case and before the temporary folder is removed.
    std::filesystem::permissions(bin_dir_, std::filesystem::perms(0755));
    EXPECT_EQ(file_text(program_path_), kOldProgram);
  }
  // With none of these conditions present, off_reason is empty.
  EXPECT_EQ(Updater(options_for(release())).off_reason(), "");
}

// Without a public key, check returns no update and makes no request: nothing listens on port 1,
// so any request would have failed.
TEST(Updater, WithoutAKeyOffersNothingAndAsksNoOne) {
  UpdaterOptions options;
  options.manifest_url = "https://127.0.0.1:1/desktop/update.json";  // nothing listens there
  options.current_version = "0.4.0";
  const UpdateCheck check = Updater(options).check();
  EXPECT_FALSE(check.available);
  EXPECT_EQ(check.version, "0.4.0");
}

// Key and version are checked in the constructor. The key is cleared before the bad version is
// tried, so only the version can be at fault, which also shows an empty key is accepted.
TEST(Updater, RefusesAMalformedKeyOrVersion) {
  UpdaterOptions options;
  options.current_version = "0.4.0";
  options.public_key = "RWQ=";
  EXPECT_THROW(Updater{options}, std::invalid_argument);
  options.public_key.clear();
  options.current_version = "0.4";
  EXPECT_THROW(Updater{options}, std::invalid_argument);
}

TEST(Updater, BuiltInSettingsAreUsable) {
  const UpdaterOptions options = UpdaterOptions::built_in();
  EXPECT_TRUE(options.manifest_url.starts_with("https://"));
  EXPECT_TRUE(options.manifest_url.ends_with("/desktop/update.json"));
  EXPECT_TRUE(options.platform.starts_with("linux-")) << options.platform;
  // The built-in program path is the running executable as /proc/self/exe resolves it.
  EXPECT_EQ(options.program_path, std::filesystem::read_symlink("/proc/self/exe").string());
  // A key the build was given must be one the updater can use.
  EXPECT_NO_THROW(Updater{options});

  // The caller's DISABLE_UPDATE is saved here and restored at the end, so the test leaves the
  // environment as it found it.
  const char* kept = std::getenv("DISABLE_UPDATE");
  const std::optional<std::string> disable = kept ? std::optional<std::string>(kept) : std::nullopt;
  // Only "1" turns updates off; "0", the empty string and an unset variable do not.
  for (const auto& [value, off] : {std::pair{"1", true}, std::pair{"0", false}, std::pair{"", false}}) {
    ::setenv("DISABLE_UPDATE", value, 1);
    EXPECT_EQ(UpdaterOptions::built_in().disabled_by_user, off) << value;
  }
  ::unsetenv("DISABLE_UPDATE");
  EXPECT_FALSE(UpdaterOptions::built_in().disabled_by_user);
  if (disable) ::setenv("DISABLE_UPDATE", disable->c_str(), 1);
}

}  // namespace
}  // namespace sumlet::shell
