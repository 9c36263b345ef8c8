/*
 * Tests how RemoteResourceManager fetches a file over HTTPS and keeps a copy in the temporary
 * directory, named by the URL's last segment. The copy's modification time decides whether it is
 * used or downloaded again, and a failed download leaves no copy behind. Helpers plant copies with
 * a chosen age and read cache files without following links. Other helpers open loopback sockets
 * that refuse, never accept or never answer, to exercise each time-out. The fixture starts one
 * HTTPS test server per suite, shared by every test in it, and gives each test its own temporary
 * directory.
 */
#include "shell/remote_resource_manager.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/https_test_server.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// The max_age, in seconds, of every manager built here; copy ages are measured against it.
constexpr std::uint64_t kHour = 3600;

// A proxy named in the environment would carry loopback requests elsewhere.
void without_proxy() {
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
}

// A cache file as an earlier run would have left it, last modified `age` ago (negative: in the future).
void plant_copy(const std::string& path, const std::string& text, seconds age) {
  // A temporary stream is flushed and closed at the end of this statement, before its time stamps
  // are set.
  std::ofstream(path, std::ios::binary) << text;
  const auto when = std::chrono::system_clock::now() - age;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  // The instant is split into whole seconds and the rest in nanoseconds; for example
  // 12'500'000'000 ns gives {12, 500'000'000}.
  const timespec time{ns / 1'000'000'000, ns % 1'000'000'000};
  const timespec times[2] = {time, time};
  // Access and modification times both get the same instant. A failing ASSERT returns only from
  // this helper, not from the calling test.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The content of a regular file at the path itself, never through a link.
std::optional<std::string> regular_file_text(const std::string& path) {
  struct stat info {};
  // lstat reports a link as a link rather than as its target, so a link, a missing file and a
  // directory all give nullopt.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return file_text(path);
}

sockaddr_in loopback_address(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Address and port must be in network byte order.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// A loopback TCP socket bound to a free port; listening with the given backlog when one is given, yet never
// accepting.
int loopback_socket(std::optional<int> backlog, int& port) {
  // Binding port 0 lets the kernel pick a free port; getsockname then reads back which one.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopback_address(0);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      (backlog && ::listen(fd, *backlog) != 0)) {
    // A failure is recorded but the descriptor is still returned, and port is still set from
    // whatever getsockname left.
    ADD_FAILURE() << "no loopback socket";
  }
  port = ntohs(address.sin_port);
  return fd;
}

// A listening port whose queue of unaccepted connections is already full, so the kernel drops every further
// connection request unanswered: a connection attempt that never completes.
class UnansweredPort {
 public:
  // The listener has a backlog of 0 and never accepts. The two non-blocking fillers return from
  // connect at once, and their requests stay queued on the listener.
  UnansweredPort() : listener_(loopback_socket(0, port_)) {
    const sockaddr_in address = loopback_address(port_);
    for (int& filler : fillers_) {
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address);  // EINPROGRESS is expected
    }
  }
  // Fillers are closed before the listener they are queued on.
  ~UnansweredPort() {
    for (const int filler : fillers_) ::close(filler);
    ::close(listener_);
  }
  // Copying is deleted so that no two objects close the same descriptors.
  UnansweredPort(const UnansweredPort&) = delete;
  UnansweredPort& operator=(const UnansweredPort&) = delete;

  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  // port_ must stay declared before listener_: members are initialized in declaration order, so
  // port_ is already 0 when loopback_socket writes the chosen port into it. In the other order,
  // port_'s initializer would reset it to 0 afterwards.
  int port_ = 0;
  int listener_;
  int fillers_[2];
};

// The socket is bound but never listening and is closed at once, which leaves a port on which
// nothing listens.
std::string closed_port_url(const std::string& path) {
  int port = 0;
  ::close(loopback_socket(std::nullopt, port));
  return "https://127.0.0.1:" + std::to_string(port) + path;
}

// The expected paths come from the ScopedTmpdir created first, so the manager's file names are
// checked against that directory.
TEST(RemoteResourceManagerPathTest, CachePathIsTheUrlsLastSegmentInTheTemporaryDirectory) {
  const ScopedTmpdir tmpdir;
  const RemoteResourceManager manager(kHour, false);
  const struct {
    const char* url;
    const char* name;
  } cases[] = {
      {"https://rates.example/rates/coins2.json", "coins2.json"},
      {"https://rates.example/rates/currency.json", "currency.json"},
      {"currency.json", "currency.json"},
      {"https://rates.example/rates/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(manager.get_url_cache_path(c.url), tmpdir.file(c.name)) << c.url;
}

// The socket listens with a backlog of 4 but never accepts or sends anything, so the download can
// only end through the manager's default time-outs; 15 seconds bounds them.
TEST(RemoteResourceManagerTimeOutTest, SilentServerCannotHoldTheCallerLong) {
  without_proxy();
  const ScopedTmpdir tmpdir;
  int port = 0;
  const int silent = loopback_socket(4, port);
  const auto start = std::chrono::steady_clock::now();
  const auto content = RemoteResourceManager(kHour, false)
                           .get_url_content_cached("https://127.0.0.1:" + std::to_string(port) + "/coins2.json");
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(silent);
  EXPECT_EQ(content, std::nullopt);
  EXPECT_LT(waited, seconds(15));
}

// Building the server and its certificate directory once per suite avoids setting up a server for
// every test. They are released in the reverse order of their creation.
class RemoteResourceManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    without_proxy();
    cert_dir_ = std::make_unique<ScopedTmpdir>();
    server_ = std::make_unique<HttpsTestServer>(cert_dir_->path());
  }

  static void TearDownTestSuite() {
    server_.reset();
    cert_dir_.reset();
  }

  void SetUp() override {
    // Missing tools skip the test; any other setup failure fails it.
    if (server_->tools_missing()) GTEST_SKIP() << server_->failure();
    ASSERT_EQ(server_->failure(), "");
  }

  // Each call builds a fresh manager with a one-hour max_age that trusts the test server's CA
  // file.
  RemoteResourceManager manager(bool verbose = false, FetchTimeouts timeouts = {}) const {
    return RemoteResourceManager(kHour, verbose, HttpsFetcher(server_->ca_file(), timeouts));
  }

  static inline std::unique_ptr<ScopedTmpdir> cert_dir_;
  static inline std::unique_ptr<HttpsTestServer> server_;
  ScopedTmpdir tmpdir_;
};

// A copy younger than the limit is used; one exactly at the limit, older, or dated in the future
// is downloaded again. A caller's limit replaces kHour either way. For example, age 3599 s with
// limit 100 downloads, and age 7200 s with limit 10800 uses the copy.
TEST_F(RemoteResourceManagerTest, AgeOfTheCopyDecidesBetweenCopyAndDownload) {
  const struct {
    const char* label;
    seconds age;
    std::optional<std::uint64_t> limit;
    bool copy_used;
  } cases[] = {
      {"just written", seconds(0), std::nullopt, true},
      {"a second short of max_age", seconds(3599), std::nullopt, true},
      {"exactly max_age", seconds(3600), std::nullopt, false},
      {"a day old", seconds(86400), std::nullopt, false},
      {"modified in the future", seconds(-60), std::nullopt, false},
      {"the caller's shorter limit wins", seconds(3599), 100, false},
      {"the caller's longer limit wins", seconds(7200), 10800, true},
      {"a zero limit always downloads", seconds(0), 0, false},
  };
  const std::string url = server_->https_url("/ok/coins2.json");
  const std::string path = tmpdir_.file("coins2.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    plant_copy(path, "cached copy", c.age);
    // The server's /ok/ route answers with "served " and the request path.
    const std::string expected = c.copy_used ? "cached copy" : "served /ok/coins2.json";
    EXPECT_EQ(manager().get_url_content_cached(url, c.limit), expected);
    // A download must also have replaced the copy on disk with the new body.
    EXPECT_EQ(regular_file_text(path), expected);
  }
}

TEST_F(RemoteResourceManagerTest, VerboseAnnouncesEachUseOfTheCopy) {
  const std::string url = server_->https_url("/ok/coins2.json");
  for (const bool verbose : {true, false}) {
    // A fresh copy is planted on every pass, so both passes read the copy and neither one
    // downloads.
    plant_copy(tmpdir_.file("coins2.json"), "cached copy", seconds(0));
    ::testing::internal::CaptureStdout();
    // CaptureStdout belongs to gtest's internal API.
    EXPECT_EQ(manager(verbose).get_url_content_cached(url), "cached copy");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              verbose ? "Load cached version for path " + url + "\n" : std::string());
  }
}

// Every row starts from an expired copy, which must be gone unless a new body replaced it.
TEST_F(RemoteResourceManagerTest, ServerAnswerDecidesWhatIsReturnedAndStored) {
  // Any body the server sends, whatever its status, is returned and stored. A refused redirect,
  // plain HTTP, a bad certificate, a body that is not UTF-8 or an unreachable port gives nullopt.
  const struct {
    const char* label;
    std::string url;
    bool trust_test_certificate;
    std::optional<std::string> expected;
  } cases[] = {
      {"an error page is kept like a rate file", server_->https_url("/status/404/currency.json"), true,
       "<html><body><h1>Error 404</h1></body></html>"},
      {"a server failure too", server_->https_url("/status/500/currency.json"), true,
       "<html><body><h1>Error 500</h1></body></html>"},
      {"an empty body is a body", server_->https_url("/hex//currency.json"), true, ""},
      {"a body that is not UTF-8", server_->https_url("/hex/7bc328/currency.json"), true, std::nullopt},
      {"a redirect to HTTPS is followed", server_->https_url("/to-https/currency.json"), true,
       "served /ok/currency.json"},
      {"a redirect to plain HTTP is not", server_->https_url("/to-http/currency.json"), true, std::nullopt},
      {"plain HTTP is refused", server_->http_url("/ok/currency.json"), true, std::nullopt},
      {"an untrusted certificate is refused", server_->https_url("/ok/currency.json"), false, std::nullopt},
      {"a certificate for another name is refused", server_->misnamed_url("/ok/currency.json"), true, std::nullopt},
      {"nothing listening", closed_port_url("/ok/currency.json"), true, std::nullopt},
  };
  const std::string path = tmpdir_.file("currency.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    plant_copy(path, "expired copy", seconds(2 * kHour));
    // An empty CA file path means the test server's certificate is not trusted.
    const RemoteResourceManager manager(kHour, false,
                                        HttpsFetcher(c.trust_test_certificate ? server_->ca_file() : std::string()));
    EXPECT_EQ(manager.get_url_content_cached(c.url), c.expected);
    // nullopt here shows that the expired copy was deleted, not merely left in place.
    EXPECT_EQ(regular_file_text(path), c.expected);
  }
}

TEST_F(RemoteResourceManagerTest, LinkAtTheCachePathIsNeverFollowed) {
  const std::string elsewhere = tmpdir_.file("elsewhere");
  std::filesystem::create_directory(elsewhere);
  const struct {
    const char* label;
    std::optional<std::string> target_text;
  } cases[] = {{"link to a file", "not a rate file"}, {"dangling link", std::nullopt}};
  const std::string path = tmpdir_.file("coins2.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string target = elsewhere + "/target";
    // Leftovers from the previous row are removed first; create_symlink fails if the path already
    // exists.
    std::filesystem::remove(target);
    if (c.target_text) std::ofstream(target) << *c.target_text;
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);

    // The download must replace the link itself with a regular file rather than write through it.
    EXPECT_EQ(manager().get_url_content_cached(server_->https_url("/ok/coins2.json")), "served /ok/coins2.json");
    EXPECT_EQ(regular_file_text(path), "served /ok/coins2.json");
    // The link's target keeps its text, or stays absent for the dangling link.
    EXPECT_EQ(regular_file_text(target), c.target_text);
  }
}

// Each row hangs in one phase of a download; that phase's short time-out ends the call, while the other time-out is
// far too long to be what ended it.
TEST_F(RemoteResourceManagerTest, EachTimeOutEndsADownloadThatHangsInItsPhase) {
  // The unanswered port and the silent socket must outlive every row that uses their URLs.
  const UnansweredPort unanswered;
  int silent_port = 0;
  const int silent = loopback_socket(4, silent_port);
  const milliseconds brief(300);
  const milliseconds long_enough(60'000);
  const struct {
    const char* label;
    std::string url;
    // As the rows use them, the first time-out covers connecting and the TLS handshake, and the
    // second covers waiting for the answer.
    FetchTimeouts timeouts;
  } cases[] = {
      {"the connection is never answered", unanswered.url("/currency.json"), {brief, long_enough}},
      {"the server never starts TLS",
       "https://127.0.0.1:" + std::to_string(silent_port) + "/currency.json",
       {brief, long_enough}},
      {"the server never answers the request", server_->https_url("/stall/currency.json"), {long_enough, brief}},
  };
  const std::string path = tmpdir_.file("currency.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    plant_copy(path, "expired copy", seconds(2 * kHour));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(manager(false, c.timeouts).get_url_content_cached(c.url), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(5));
    // A time-out counts as a failed download, so the expired copy is removed.
    EXPECT_EQ(regular_file_text(path), std::nullopt);
  }
  ::close(silent);
}

}  // namespace
}  // namespace sumlet::shell
