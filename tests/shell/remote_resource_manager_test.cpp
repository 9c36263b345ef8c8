// SPDX-License-Identifier: MIT
#include "shell/rates/remote_resource_manager.h"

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
#include <thread>
#include <vector>

#include "support/file_text.h"
#include "support/https_test_server.h"
#include "support/scoped_tmpdir.h"

namespace sumlet::shell {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// A proxy named in the environment would carry loopback requests elsewhere.
void without_proxy() {
  // Only these five names are cleared; the process environment stays changed for every later test
  // in this binary.
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
}

// A cache file as an earlier run would have left it, last modified `age` ago (negative: in the future).
void plant_copy(const std::string& path, const std::string& text, seconds age) {
  // The temporary stream is flushed and closed at the end of this statement, so no later write can
  // move the timestamp set below.
  std::ofstream(path, std::ios::binary) << text;
  // A negative age subtracts a negative duration, which gives a time in the future.
  const auto when = std::chrono::system_clock::now() - age;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
  // Splits nanoseconds since the epoch into whole seconds and the remainder; for example
  // 1'500'000'000 ns gives {1, 500'000'000}.
  const timespec time{ns / 1'000'000'000, ns % 1'000'000'000};
  // utimensat takes the access time first and the modification time second; both get the same
  // value.
  const timespec times[2] = {time, time};
  // A failed ASSERT here returns only from this helper, but the failure is still recorded for the
  // test.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The content of a regular file at the path itself, never through a link.
std::optional<std::string> regular_file_text(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link, a missing file or anything other than a
  // regular file gives nullopt.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return file_text(path);
}

// Port 0 lets the kernel choose a free port at bind time.
sockaddr_in loopback_address(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  return address;
}

// A loopback TCP socket bound to a free port; listening with the given backlog when one is given, yet never
// accepting.
int loopback_socket(std::optional<int> backlog, int& port) {
  // SOCK_CLOEXEC keeps the descriptor out of any program this process execs.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address = loopback_address(0);
  socklen_t length = sizeof address;
  // listen runs only when a backlog is given; without one the socket is bound but nothing can
  // connect to it.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      (backlog && ::listen(fd, *backlog) != 0)) {
    // ADD_FAILURE does not stop the test, so the descriptor and port are still returned.
    ADD_FAILURE() << "no loopback socket";
  }
  // getsockname filled in the port the kernel chose; ntohs turns it back into host order.
  port = ntohs(address.sin_port);
  return fd;
}

// A listening port whose queue of unaccepted connections is already full, so the kernel drops every further
// connection request unanswered: a connection attempt that never completes.
class UnansweredPort {
 public:
  // port_ is declared before listener_, so its default of 0 is set before loopback_socket writes
  // the chosen port into it; with the order reversed, the initializer would reset it to 0
  // afterwards.
  UnansweredPort() : listener_(loopback_socket(0, port_)) {
    const sockaddr_in address = loopback_address(port_);
    for (int& filler : fillers_) {
      // Non-blocking, so the constructor does not wait on connections the listener never accepts.
      filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
      ::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address);  // EINPROGRESS is expected
    }
  }
  ~UnansweredPort() {
    for (const int filler : fillers_) ::close(filler);
    ::close(listener_);
  }
  // A copy would close the same descriptors a second time.
  UnansweredPort(const UnansweredPort&) = delete;
  UnansweredPort& operator=(const UnansweredPort&) = delete;

  // The https scheme makes the manager start a connection that never completes, rather than fail
  // at once.
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int port_ = 0;
  int listener_;
  int fillers_[2];
};

std::string closed_port_url(const std::string& path) {
  int port = 0;
  ::close(loopback_socket(std::nullopt, port));
  return "https://127.0.0.1:" + std::to_string(port) + path;
}

// With no cache directory, keep fails and cached finds nothing, as the copy test below checks.
RemoteResourceManager without_cache(HttpsFetcher fetcher = HttpsFetcher()) {
  return RemoteResourceManager(std::nullopt, std::move(fetcher));
}

TEST(RemoteResourceManagerTimeOutTest, SilentServerCannotHoldTheCallerLong) {
  without_proxy();
  int port = 0;
  // The kernel completes the TCP handshake into the backlog of 4, so the connection succeeds and
  // the wait falls on the TLS handshake, which never comes.
  const int silent = loopback_socket(4, port);
  const auto start = std::chrono::steady_clock::now();
  // Uses the fetcher's default time-outs; the 15 second bound is what those defaults must stay
  // under.
  const auto content = without_cache().download("https://127.0.0.1:" + std::to_string(port) + "/coins2.json");
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(silent);
  EXPECT_EQ(content, std::nullopt);
  EXPECT_LT(waited, seconds(15));
}

TEST(RemoteResourceManagerCopyTest, CopiesAreKeptPrivateAndFoundWhateverTheirAge) {
  const ScopedTmpdir tmpdir;
  const RemoteResourceManager manager(CacheDir::open(tmpdir.file("cache")));
  EXPECT_EQ(manager.cached("rates.json"), std::nullopt);
  // The second keep replaces the first; the next check only needs the file to exist.
  ASSERT_TRUE(manager.keep("rates.json", "first"));
  ASSERT_TRUE(manager.keep("rates.json", "second"));
  const std::string path = tmpdir.file("cache/rates.json");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  // Overwrites the kept file and dates it 30 days back, 2,592,000 seconds; cached must still
  // return it, so copies never expire by age.
  plant_copy(path, "a month old", seconds(30 * 86400));
  const auto copy = manager.cached("rates.json");
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(copy->text, "a month old");
  const auto age = std::chrono::system_clock::now() - copy->modified;
  // The 60 second margin on each side absorbs the time between planting and reading and the
  // filesystem's timestamp precision.
  EXPECT_GT(age, seconds(30 * 86400 - 60));
  EXPECT_LT(age, seconds(30 * 86400 + 60));

  // Without a cache directory nothing is kept, and the program goes on without copies.
  EXPECT_FALSE(without_cache().keep("rates.json", "text"));
  EXPECT_EQ(without_cache().cached("rates.json"), std::nullopt);
}

class RemoteResourceManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    without_proxy();
    // The certificate folder is made before the server and released after it, so the server's
    // files stay in place while it runs.
    cert_dir_ = std::make_unique<ScopedTmpdir>();
    server_ = std::make_unique<HttpsTestServer>(cert_dir_->path());
  }

  static void TearDownTestSuite() {
    server_.reset();
    cert_dir_.reset();
  }

  void SetUp() override {
    // A skip in SetUp skips the test body too.
    if (server_->tools_missing()) GTEST_SKIP() << server_->failure();
    ASSERT_EQ(server_->failure(), "");
  }

  // Each call builds a new manager on the same per-test cache folder; a null stop means nothing
  // can end the download early.
  RemoteResourceManager manager(FetchTimeouts timeouts = {}, const std::atomic<bool>* stop = nullptr) const {
    return RemoteResourceManager(CacheDir::open(tmpdir_.file("cache")),
                                 HttpsFetcher(server_->ca_file(), timeouts, stop));
  }

  static inline std::unique_ptr<ScopedTmpdir> cert_dir_;
  static inline std::unique_ptr<HttpsTestServer> server_;
  // Not static: every test gets its own fresh folder, while the server is shared by the whole
  // suite.
  ScopedTmpdir tmpdir_;
};

// Only a 200 answer is a download; whatever the answer, the kept copy is left alone.
TEST_F(RemoteResourceManagerTest, ServerAnswerDecidesWhatIsDownloaded) {
  const struct {
    const char* label;
    std::string url;
    bool trust_test_certificate;
    std::optional<std::string> expected;
  } cases[] = {
      {"a 200 answer", server_->https_url("/ok/currency.json"), true, "served /ok/currency.json"},
      {"an empty 200 answer is for the caller to judge", server_->https_url("/hex//currency.json"), true, ""},
      {"an error page is no download", server_->https_url("/status/404/currency.json"), true, std::nullopt},
      {"nor is a server failure", server_->https_url("/status/503/currency.json"), true, std::nullopt},
      {"a body that is not UTF-8", server_->https_url("/hex/7bc328/currency.json"), true, std::nullopt},
      {"a redirect to HTTPS is followed", server_->https_url("/to-https/currency.json"), true,
       "served /ok/currency.json"},
      {"a redirect to plain HTTP is not", server_->https_url("/to-http/currency.json"), true, std::nullopt},
      {"plain HTTP is refused", server_->http_url("/ok/currency.json"), true, std::nullopt},
      {"an untrusted certificate is refused", server_->https_url("/ok/currency.json"), false, std::nullopt},
      {"a certificate for another name is refused", server_->misnamed_url("/ok/currency.json"), true, std::nullopt},
      {"nothing listening", closed_port_url("/ok/currency.json"), true, std::nullopt},
  };
  // The file that keep would write for this name; every row checks that no download touched it.
  const std::string path = tmpdir_.file("cache/currency.json");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const RemoteResourceManager manager(CacheDir::open(tmpdir_.file("cache")),
                                        HttpsFetcher(c.trust_test_certificate ? server_->ca_file() : std::string()));
    // Planted again before each row, so a row that overwrote the copy cannot pass on an earlier
    // row's text.
    plant_copy(path, "good copy", seconds(7200));
    EXPECT_EQ(manager.download(c.url), c.expected);
    // regular_file_text also fails if the copy was replaced by a link or removed.
    EXPECT_EQ(regular_file_text(path), "good copy");
  }
}

// Each row hangs in one phase of a download; that phase's short time-out ends the call, while the other time-out is
// far too long to be what ended it.
TEST_F(RemoteResourceManagerTest, EachTimeOutEndsADownloadThatHangsInItsPhase) {
  // Alive through the whole loop, so its port stays unanswered for the first row.
  const UnansweredPort unanswered;
  int silent_port = 0;
  // Accepts TCP connections into its backlog but never speaks, which stalls the TLS handshake.
  const int silent = loopback_socket(4, silent_port);
  const milliseconds brief(300);
  const milliseconds long_enough(60'000);
  const struct {
    const char* label;
    std::string url;
    // Going by the rows, the first time-out covers connecting and the TLS handshake, and the
    // second covers waiting for the answer.
    FetchTimeouts timeouts;
  } cases[] = {
      {"the connection is never answered", unanswered.url("/currency.json"), {brief, long_enough}},
      {"the server never starts TLS",
       "https://127.0.0.1:" + std::to_string(silent_port) + "/currency.json",
       {brief, long_enough}},
      {"the server never answers the request", server_->https_url("/stall/currency.json"), {long_enough, brief}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(manager(c.timeouts).download(c.url), std::nullopt);
    // 5 seconds is far above 300 ms and far below 60 s, so only the short time-out can have ended
    // the call.
    EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(5));
  }
  ::close(silent);
}

// A program that quits while a server hangs must not wait out the time-outs.
TEST_F(RemoteResourceManagerTest, StoppingEndsAHangingDownloadAtOnce) {
  const UnansweredPort unanswered;
  const milliseconds long_enough(60'000);
  // One URL hangs while connecting, the other while waiting for the answer; both must give way to
  // the stop flag.
  for (const std::string& url : {unanswered.url("/currency.json"), server_->https_url("/stall/currency.json")}) {
    SCOPED_TRACE(url);
    std::atomic<bool> stop{false};
    // Captures stop by reference; the join below happens before stop leaves scope.
    std::thread stopper([&stop] {
      std::this_thread::sleep_for(milliseconds(300));
      stop = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(manager({long_enough, long_enough}, &stop).download(url), std::nullopt);
    // Both time-outs are 60 seconds, so finishing within 3 seconds of a stop at 300 ms can only
    // come from the flag.
    EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(3));
    stopper.join();
  }
}

}  // namespace
}  // namespace sumlet::shell
