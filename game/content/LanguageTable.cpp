#include "game/content/LanguageTable.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "game/text/Languages.h"

namespace quill::content {
namespace {

struct Entry {
  std::string_view code;
  std::string_view assetCode;  // lower case; the level list uses it upper-cased
};

// Sorted by code for the binary search.
constexpr std::array<Entry, 33> kTable{{
    {"ar", "ar"}, {"bg", "bg"}, {"cs", "cs"}, {"da", "da"}, {"de", "de"}, {"el", "el"}, {"en", "en"},
    {"es", "es"}, {"fa", "fa"}, {"fi", "fi"}, {"fr", "fr"}, {"he", "he"}, {"hu", "hu"}, {"id", "id"},
    {"it", "it"}, {"ja", "ja"}, {"ko", "ko"}, {"ky", "az"}, {"lt", "lt"}, {"ms", "ms"}, {"nl", "nl"},
    {"no", "no"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"}, {"sk", "sk"}, {"sl", "sl"},
    {"sr", "hr"}, {"sv", "sv"}, {"th", "th"}, {"tr", "tr"}, {"uk", "uk"},
}};

static_assert(std::is_sorted(kTable.begin(), kTable.end(),
                             [](const Entry& a, const Entry& b) { return a.code < b.code; }));

std::string upper(std::string_view code) {
  std::string out(code);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace

std::optional<ContentAssets> contentAssetsFor(std::string_view language) {
  if (const text::Language* row = text::Languages::find(language)) return ContentAssets{row->levelList, row->dictionary};
  auto it = std::lower_bound(kTable.begin(), kTable.end(), language,
                             [](const Entry& e, std::string_view code) { return e.code < code; });
  if (it == kTable.end() || it->code != language) return std::nullopt;
  return ContentAssets{"database/LogoList" + upper(it->assetCode), "wordlists/" + std::string(it->assetCode)};
}

std::optional<std::string> easyLevelListFor(std::string_view language) {
  const text::Language* row = text::Languages::find(language);
  if (!row || row->easyLevelList.empty()) return std::nullopt;
  return row->easyLevelList;
}

}  // namespace quill::content
