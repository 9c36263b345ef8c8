// SPDX-License-Identifier: MIT
#include "https_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

// Passed to posix_spawnp so each child inherits this process's environment.
extern char** environ;

namespace {

// How long start_servers waits on each poll for the next byte of the ports line: 15 seconds.
constexpr int kStartTimeoutMs = 15'000;

// Tries each colon-separated PATH directory for an executable named program. With PATH unset it
// tries "/usr/bin:/bin".
bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Starts argv[0] with the given descriptors as its standard input and output (-1: /dev/null).
pid_t spawn(const std::vector<std::string>& args, int in, int out) {
  // The actions run in the child in order. Standard error always goes to /dev/null.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in >= 0) {
    posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  }
  if (out >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp searches PATH for argv[0]. On any failure pid stays -1, which exited_cleanly and
  // the destructor treat as no child.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool exited_cleanly(pid_t pid) {
  int status = 0;
  // Reaps the child and is true only for a normal exit with status 0.
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

HttpsTestServer::HttpsTestServer(const std::string& work_dir, const std::string& fixtures) {
  tools_missing_ = !on_path("openssl") || !on_path("python3");
  if (tools_missing_) {
    failure_ = "openssl or python3 is not installed";
    return;
  }
  // The servers start only if the certificate was made. failure_ then tells which step failed.
  if (make_certificate(work_dir)) start_servers(fixtures);
}

// The child's standard input is closed first, then it is sent SIGTERM and reaped so no zombie
// remains.
HttpsTestServer::~HttpsTestServer() {
  if (stdin_ >= 0) ::close(stdin_);
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool HttpsTestServer::make_certificate(const std::string& work_dir) {
  cert_ = work_dir + "/cert.pem";
  key_ = work_dir + "/key.pem";
  const pid_t pid =
      spawn({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
             "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key_, "-out", cert_},
            -1, -1);
  if (!exited_cleanly(pid)) failure_ = "openssl could not make a certificate";
  return failure_.empty();
}

bool HttpsTestServer::start_servers(const std::string& fixtures) {
  int to_child[2];
  int from_child[2];
  // O_CLOEXEC keeps the pipe ends out of children. The dup2 in spawn clears that flag on the
  // copies that become the child's stdin and stdout.
  if (::pipe2(to_child, O_CLOEXEC) != 0) {
    failure_ = "no pipe for the test server";
    return false;
  }
  if (::pipe2(from_child, O_CLOEXEC) != 0) {
    ::close(to_child[0]);
    ::close(to_child[1]);
    failure_ = "no pipe for the test server";
    return false;
  }
  std::vector<std::string> command{"python3", SUMLET_HTTPS_SERVER_SCRIPT, cert_, key_};
  if (!fixtures.empty()) command.push_back(fixtures);
  pid_ = spawn(command, to_child[0], from_child[1]);
  ::close(to_child[0]);
  ::close(from_child[1]);
  // The write end stays open for the server's life, and closing it is the destructor's first step.
  stdin_ = to_child[1];

  std::string line;
  pollfd ready{from_child[0], POLLIN, 0};
  char c = 0;
  // Reads one byte at a time up to the first line feed, so nothing past the line is consumed. It
  // stops on a timeout, an error or end of file, which comes once the child exits because the
  // parent has closed its copy of the write end.
  while (pid_ > 0 && ::poll(&ready, 1, kStartTimeoutMs) == 1 && ::read(from_child[0], &c, 1) == 1 && c != '\n') {
    line += c;
  }
  ::close(from_child[0]);
  std::istringstream ports(line);
  // The line must begin with two integers, the HTTPS port then the HTTP port, such as "40123
  // 40124".
  if (!(ports >> https_port_ >> http_port_)) failure_ = "the test server did not start: '" + line + "'";
  return failure_.empty();
}

std::string HttpsTestServer::https_url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(https_port_) + std::string(path);
}

std::string HttpsTestServer::http_url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(http_port_) + std::string(path);
}

std::string HttpsTestServer::misnamed_url(std::string_view path) const {
  return "https://localhost:" + std::to_string(https_port_) + std::string(path);
}
