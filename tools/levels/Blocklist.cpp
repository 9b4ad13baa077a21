#include "tools/levels/Blocklist.h"

#include <stdexcept>

#include "tools/levels/Normalizer.h"
#include "tools/levels/SourceReaders.h"

namespace quill::levels {

Blocklist Blocklist::load(const std::string& path, Language language) {
  Blocklist list;
  for (const auto& line : readLines(path)) {
    auto word = normalizeWord(line, language);
    if (!word) throw std::runtime_error(path + ": \"" + line + "\" is not a lower-case word");
    list.add(*word);
  }
  return list;
}

}  // namespace quill::levels
