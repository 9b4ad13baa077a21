#pragma once
// Crash reporting as the game uses it: started once at start-up; from then on a crash
// leaves a report that the next start picks up.
namespace quill::sdk {

class CrashReporting {
 public:
  virtual ~CrashReporting() = default;
  // Catches crashes from now on, and picks up a report left by the previous run.
  virtual void start() = 0;
  // A report from the previous run was found by start().
  virtual bool crashedOnPreviousRun() const = 0;
};

}  // namespace quill::sdk
