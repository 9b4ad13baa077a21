/*
 * Settles the per-user data directory from the environment on first use, keeps it in one
 * function-local static shared by reads and overrides, and sends the log to a file inside it.
 */
#include "engine/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace quill {

namespace {
std::filesystem::path& current() {
  // Evaluated on the first call only, so later changes to the environment have no effect here.
  static std::filesystem::path dir = defaultDataDir();
  return dir;
}
}  // namespace

std::filesystem::path defaultDataDir() {
  // Only absolute values count, as the XDG base directory rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "quillmere";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "quillmere";
  return std::filesystem::current_path() / "quillmere-data";
}

const std::filesystem::path& dataDir() { return current(); }

void setDataDir(std::filesystem::path dir) { current() = std::move(dir); }

bool startFileLog(const std::string& fileName) {
  std::error_code ec;
  // An existing directory is no error: ec stays clear, which is why ec is tested and not the
  // return value.
  std::filesystem::create_directories(dataDir(), ec);
  if (ec) {
    log::error("cannot create the data directory {}: {}", dataDir().string(), ec.message());
    return false;
  }
  const auto path = (dataDir() / fileName).string();
  if (!log::setFile(path)) {
    log::error("cannot open the log file {}", path);
    return false;
  }
  return true;
}

}  // namespace quill
