#pragma once
// The save's file layer in a browser: each file is one entry of the page's localStorage,
// which the browser keeps across reloads, closed tabs and restarts. localStorage is
// synchronous, so a sync() that returns has the bytes in the browser's storage, as
// fsync() does on the desktop: the two copies and their check trailers keep the same
// guarantees. A write the browser refuses (storage full: ENOSPC; storage turned off, as in
// some private modes: EACCES) throws as the desktop's layer does and leaves the entry as it
// was. Storage that cannot be read at all reads as no file, so such a player starts over
// and is told the game cannot save.
#include "game/save/FileSystem.h"

namespace quill::save {

class BrowserFileSystem final : public FileSystem {
 public:
  std::unique_ptr<WritableFile> openForWrite(const std::string& path) override;
  std::vector<std::uint8_t> readAll(const std::string& path, std::size_t maxBytes) override;
  bool exists(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& path) override;

  // Whether the page may keep anything (false in a private mode that refuses storage).
  static bool storageAvailable();
  // The names files were renamed to in this run (a save that failed its check is kept aside
  // under a new name), so the page can tell the player.
  const std::vector<std::string>& renamedTo() const { return renamedTo_; }

 private:
  std::vector<std::string> renamedTo_;
};

}  // namespace quill::save
