#include "game/save/FileSystem.h"

#include <fmt/format.h>

#include <cerrno>

namespace quill::save {

void throwFileError(int errnoValue, std::string_view operation, const std::string& path) {
  throw std::system_error(errnoValue, std::generic_category(), fmt::format("{} \"{}\"", operation, path));
}

void throwFileError(std::error_code error, std::string_view operation, const std::string& path) {
  throw std::system_error(error, fmt::format("{} \"{}\"", operation, path));
}

bool isStorageFull(const std::system_error& error) {
  const std::error_code& code = error.code();
  if (code.category() != std::generic_category() && code.category() != std::system_category()) return false;
  return code.value() == ENOSPC || code.value() == EDQUOT;
}

}  // namespace quill::save
