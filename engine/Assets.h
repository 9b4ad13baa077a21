#pragma once
// Asset store: read-only game data addressed by path without extension, relative to
// the assets root ("database/LogoListTR" is <root>/database/LogoListTR.json).
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quill {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AssetKind { Text, Picture, Sound, Data };

class AssetStore {
 public:
  // QUILL_ASSETS_DIR from the environment, else rootBeside(this process's executable).
  static std::filesystem::path defaultRoot();
  // The installed tree's assets relative to `executable` (<exe dir>/../share/quillmere/assets)
  // when that directory exists, so an installed game runs wherever it is unpacked; else the
  // source tree's assets/ the build was made from.
  static std::filesystem::path rootBeside(const std::filesystem::path& executable);

  explicit AssetStore(std::filesystem::path root = defaultRoot());

  const std::filesystem::path& root() const { return root_; }

  // The file behind an asset path, trying the kind's extensions in order
  // (text: .json .txt; picture: .png .jpg; sound: .wav .ogg; data: .bin); none when absent.
  std::optional<std::filesystem::path> find(std::string_view path, AssetKind kind) const;
  bool exists(std::string_view path, AssetKind kind) const { return find(path, kind).has_value(); }

  // Whole contents of a text asset. Throws AssetError naming the path when missing or unreadable.
  std::string readText(std::string_view path) const;
  // Whole contents of a data asset (binary), the same way.
  std::string readData(std::string_view path) const;

  // The file of a picture or sound; throws AssetError naming the path when missing.
  std::filesystem::path require(std::string_view path, AssetKind kind) const;

 private:
  std::string readWhole(std::string_view path, AssetKind kind) const;
  std::filesystem::path root_;
};

}  // namespace quill
