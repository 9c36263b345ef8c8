// SPDX-License-Identifier: MIT
#include "minisign_keys.h"

#include <fcntl.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

// The test process's own environment, handed to posix_spawnp so the child sees the same PATH.
extern char** environ;

namespace {

// Runs a command looked up on PATH and waits for it. It returns true only if the process started,
// was reaped and exited normally with status 0.
bool run(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    // All three standard streams go to /dev/null, so a prompt reads end of file instead of waiting
    // on a terminal, and the tool's output stays out of the test log.
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  }
  std::vector<char*> argv;
  // The strings stay owned by args until run returns; the const_cast only matches the char* argv
  // type posix_spawnp takes.
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // waitpid is called only if the spawn succeeded, because && stops at the first false operand.
  return started && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Creates the key pair at construction; -W asks for no password, so no prompt is needed, and ok_
// records whether minisign succeeded.
MinisignKeys::MinisignKeys(const std::string& dir, const std::string& name)
    : dir_(dir), public_file_(dir + "/" + name + ".pub"), secret_file_(dir + "/" + name + ".key") {
  ok_ = run({"minisign", "-G", "-W", "-p", public_file_, "-s", secret_file_});
}

// Searches each PATH directory for an executable minisign, falling back to /usr/bin and /bin when
// PATH is unset.
bool MinisignKeys::tool_missing() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (::access((dir + "/minisign").c_str(), X_OK) == 0) return false;
  }
  return true;
}

// Skips the first line of the .pub file and returns the second; a missing second line leaves it
// empty.
std::string MinisignKeys::key_line() const {
  std::istringstream lines(read_file(public_file_));
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  return line;
}

std::string MinisignKeys::key_file_base64() const {
  const std::string file = read_file(public_file_);
  // ENCODED_LEN counts the terminating NUL that sodium_bin2base64 writes, which is why one
  // character is popped afterwards.
  std::string text(sodium_base64_ENCODED_LEN(file.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(file.data()), file.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  text.pop_back();  // the terminating NUL
  return text;
}

// Writes the signature next to the file as file.minisig, with -t setting the trusted comment and
// -l selecting the legacy kind, then returns that file's text.
std::string MinisignKeys::sign(const std::string& file, bool legacy, const std::string& trusted_comment) const {
  const std::string signature = file + ".minisig";
  std::vector<std::string> args{"minisign",      "-S", "-s", secret_file_, "-x", signature, "-t",
                                trusted_comment, "-m", file};
  if (legacy) args.push_back("-l");
  return run(args) ? read_file(signature) : std::string();
}
