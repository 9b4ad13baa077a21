#pragma once
// Runs programs from tests without a shell: to the end with their output captured, or in
// the background (a game in a window) until the test stops them.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace quill::test {

// Changes to the test's own environment for one child: `set` entries are "NAME=value"
// and win over inherited ones; `unset` names are left out.
struct Environment {
  std::vector<std::string> set;
  std::vector<std::string> unset;
};

struct Finished {
  int status = -1;  // the exit status; -1 when it could not start, was killed or timed out
  std::string out, err;
};

// A program running in the background; its standard output and error go to files of
// its own. Stopped (SIGKILL) when the object goes without a wait.
class Child {
 public:
  // Throws std::runtime_error when the program cannot be started.
  Child(const std::vector<std::string>& argv, const Environment& env = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  void signal(int number);
  // The exit status once it ends; -1 when it was killed by a signal, or when it ran past
  // `timeout` (it is killed then).
  int wait(std::chrono::milliseconds timeout);

  std::string out() const;
  std::string err() const;

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  std::filesystem::path outputDir_;
};

// Runs argv[0] (looked up on PATH) to its end, or kills it after `timeout`.
Finished runProcess(const std::vector<std::string>& argv, const Environment& env = {},
                    std::chrono::milliseconds timeout = std::chrono::minutes(5));

// Whether `program` is found on PATH.
bool onPath(const std::string& program);

// The lines of `text` that are not the game's own log lines ("[info] …", "[warning] …",
// "[error] …", "[debug] …"): what some library printed by itself.
std::vector<std::string> foreignLines(const std::string& text);

}  // namespace quill::test
