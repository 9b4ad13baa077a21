#pragma once
// The text form of a Database that the Mono harness prints too
// (tests/nrbf/mono/SaveHarness.cs), so both sides compare as strings.
#include <string>

#include "game/save/Records.h"

namespace quill::save::testing {

std::string printDatabase(const Database& db);

}  // namespace quill::save::testing
