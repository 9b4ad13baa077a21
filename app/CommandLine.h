#pragma once
// The quillmere command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "sdk/Settings.h"

namespace quill::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;                          // no window, no sound device, offscreen drawing
  std::optional<std::filesystem::path> screenshot;  // write the canvas as PNG after `frames` frames
  std::optional<int> frames;                      // stop after this many frames
  std::optional<std::filesystem::path> dataDir;   // saves and logs; default: the per-user data directory
  int width = 540, height = 1170;                 // window (or offscreen) size
  bool sizeGiven = false;                         // --size: the window is not fitted nor remembered
  std::optional<std::filesystem::path> script;    // play this script headless instead of the interactive loop
  std::optional<LocalDateTime> now;               // the wall clock's start (local time)
  std::optional<std::uint32_t> seed;              // the game's random draws start from this seed
  sdk::SettingsOverrides services;                // --services, --ads, --collector, --remote-config, --share-installed
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
  bool ok() const { return error.empty(); }
};

// `args` excludes the program name.
ParseResult parseCommandLine(const std::vector<std::string>& args);

std::string usage(const std::string& program);

// "quillmere 1.0.0": the name and the project's version.
std::string versionLine(const std::string& program);

}  // namespace quill::app
