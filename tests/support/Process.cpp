#include "tests/support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace quill::test {

namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> environmentFor(const Environment& env) {
  std::vector<std::string> entries(env.set);
  auto overridden = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('='));
    for (const auto& u : env.unset)
      if (u == name) return true;
    for (const auto& s : env.set)
      if (s.substr(0, s.find('=')) == name) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) entries.emplace_back(*e);
  return entries;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const Environment& env) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quill-child-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for a child's output");
  outputDir_ = pattern;
  std::vector<std::string> args(argv);
  std::vector<char*> argp;
  for (auto& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  std::vector<std::string> envText = environmentFor(env);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = (outputDir_ / "stdout").string(), err = (outputDir_ / "stderr").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int rc = posix_spawnp(&pid_, argp[0], &files, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    std::filesystem::remove_all(outputDir_);
    throw std::runtime_error("cannot start " + argv.front());
  }
}

Child::~Child() {
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(outputDir_, ec);
}

bool Child::running() {
  if (reaped_) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
  reaped_ = true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

void Child::signal(int number) {
  if (!reaped_) ::kill(pid_, number);
}

int Child::wait(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (running()) {
    if (std::chrono::steady_clock::now() >= until) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      reaped_ = true;
      status_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

std::string Child::out() const { return readFile(outputDir_ / "stdout"); }
std::string Child::err() const { return readFile(outputDir_ / "stderr"); }

Finished runProcess(const std::vector<std::string>& argv, const Environment& env, std::chrono::milliseconds timeout) {
  Finished finished;
  try {
    Child child(argv, env);
    finished.status = child.wait(timeout);
    finished.out = child.out();
    finished.err = child.err();
  } catch (const std::runtime_error& e) {
    finished.err = e.what();
  }
  return finished;
}

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

std::vector<std::string> foreignLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    bool ours = false;
    for (const char* level : {"[debug] ", "[info] ", "[warning] ", "[error] "}) ours = ours || line.rfind(level, 0) == 0;
    if (!ours) lines.push_back(line);
  }
  return lines;
}

}  // namespace quill::test
