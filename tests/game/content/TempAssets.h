#pragma once
// A throw-away asset root for content tests: write small JSON files, then read them
// back through an AssetStore rooted there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "engine/Assets.h"

namespace quill::content::testing {

class TempAssets {
 public:
  TempAssets() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() /
            ("quill-content-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(root_);
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes <root>/<assetPath>.json.
  void write(std::string_view assetPath, std::string_view json) const {
    auto file = root_ / (std::string(assetPath) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << json;
    ASSERT_TRUE(out.good()) << file;
  }

  AssetStore store() const { return AssetStore(root_); }

 private:
  std::filesystem::path root_;
};

}  // namespace quill::content::testing
