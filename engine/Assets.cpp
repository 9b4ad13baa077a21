#include "engine/Assets.h"

#include <cstdlib>
#include <fstream>
#include <array>
#include <span>
#include <sstream>

namespace quill {
namespace {

constexpr std::array<const char*, 2> kTextExtensions{".json", ".txt"};
constexpr std::array<const char*, 2> kPictureExtensions{".png", ".jpg"};
constexpr std::array<const char*, 2> kSoundExtensions{".wav", ".ogg"};
constexpr std::array<const char*, 1> kDataExtensions{".bin"};

std::span<const char* const> extensions(AssetKind kind) {
  switch (kind) {
    case AssetKind::Picture: return kPictureExtensions;
    case AssetKind::Sound: return kSoundExtensions;
    case AssetKind::Data: return kDataExtensions;
    case AssetKind::Text: break;
  }
  return kTextExtensions;
}

std::string_view kindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text: return "text";
    case AssetKind::Picture: return "picture";
    case AssetKind::Sound: return "sound";
    case AssetKind::Data: return "data";
  }
  return "asset";
}

// Asset paths come from content and code, never from the player; still, a path that
// climbs out of the root is refused rather than resolved.
bool isSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::filesystem::path p{std::string(path)};
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

std::filesystem::path AssetStore::defaultRoot() {
  if (const char* env = std::getenv("QUILL_ASSETS_DIR"); env && *env) return env;
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  return rootBeside(ec ? std::filesystem::path() : executable);
}

std::filesystem::path AssetStore::rootBeside(const std::filesystem::path& executable) {
#ifdef QUILL_INSTALLED_ASSETS_FROM_BIN
  if (!executable.empty()) {
    const auto installed = (executable.parent_path() / QUILL_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
#else
  (void)executable;
#endif
#ifdef QUILL_DEFAULT_ASSETS_DIR
  return QUILL_DEFAULT_ASSETS_DIR;
#else
  return "assets";
#endif
}

AssetStore::AssetStore(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> AssetStore::find(std::string_view path, AssetKind kind) const {
  if (!isSafeRelative(path)) return std::nullopt;
  for (const char* ext : extensions(kind)) {
    std::filesystem::path candidate = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::string AssetStore::readText(std::string_view path) const { return readWhole(path, AssetKind::Text); }

std::string AssetStore::readData(std::string_view path) const { return readWhole(path, AssetKind::Data); }

std::string AssetStore::readWhole(std::string_view path, AssetKind kind) const {
  std::filesystem::path file = require(path, kind);
  const auto unreadable = [&] {
    return AssetError(std::string(kindName(kind)) + " asset \"" + std::string(path) + "\" cannot be read (" +
                      file.string() + ")");
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) throw unreadable();
  std::string data;
  in.seekg(0, std::ios::end);
  data.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  if (!in) throw unreadable();
  return data;
}

std::filesystem::path AssetStore::require(std::string_view path, AssetKind kind) const {
  if (auto found = find(path, kind)) return *found;
  throw AssetError(std::string("missing ") + std::string(kindName(kind)) + " asset \"" + std::string(path) +
                   "\" under " + root_.string());
}

}  // namespace quill
