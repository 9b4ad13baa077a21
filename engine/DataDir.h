#pragma once
// The app's private persistent data directory (save file, log). Default: per user,
// $XDG_DATA_HOME/quillmere, else ~/.local/share/quillmere; overridable (tests, --data-dir).
#include <filesystem>
#include <string>

namespace quill {

std::filesystem::path defaultDataDir();
// The directory in use (the default until set).
const std::filesystem::path& dataDir();
void setDataDir(std::filesystem::path dir);
// Creates the directory if needed and sends the log to <dir>/<fileName> as well.
// Returns false (and logs why) when the directory or file cannot be made.
bool startFileLog(const std::string& fileName = "quillmere.log");

}  // namespace quill
