#include "engine/DataDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"
#include "engine/SafeFile.h"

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
  std::filesystem::create_directories(dataDir(), ec);
  if (ec) {
    log::error("cannot create the data directory {}: {}", dataDir().string(), ec.message());
    return false;
  }
  const auto path = (dataDir() / fileName).string();
  if (log::setFile(path)) return true;
  const std::error_code why = log::fileError();
  // Something not ours has the log's name (a link, a FIFO): it is kept under another name
  // and the log starts afresh.
  std::string movedTo;
  if (safefile::isRefusal(why) && !safefile::moveAside(path, safefile::asideTag("unusable"), movedTo) &&
      log::setFile(path)) {
    log::warning("the log file {} {}; it was kept as {}", path, why.message(), movedTo);
    return true;
  }
  log::error("cannot open the log file {}: {}", path, why.message());
  return false;
}

}  // namespace quill
