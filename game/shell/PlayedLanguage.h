#pragma once
// The content the page starts with: that of the player's language, or Turkish, the
// game's own language, when the stored code cannot be played (not in the language
// table: "TR", "", "xx"; without a row in the language registry: "de"; or with content that
// cannot be loaded). The stored code is kept in the save
// until the player picks a language; the save manager plays Turkish meanwhile.
#include <cstdint>

#include "engine/Assets.h"
#include "game/content/StartupContent.h"

namespace quill::save {
class SaveManager;
}

namespace quill::shell {

// Throws what the loaders throw when even the Turkish content is defective.
content::StartupContent loadPlayedContent(const AssetStore& assets, std::int64_t databaseEasySetting,
                                          save::SaveManager& save);

}  // namespace quill::shell
