#include "game/content/Logo.h"

#include <utility>

namespace quill::content {
namespace {

const std::shared_ptr<const SharedWords::List>& emptyList() {
  static const auto empty = std::make_shared<const SharedWords::List>();
  return empty;
}

}  // namespace

SharedWords::SharedWords() : list_(emptyList()) {}

SharedWords::SharedWords(List words) : list_(std::make_shared<const List>(std::move(words))) {}

Logo::Logo(std::string generated_set, SharedWords words, std::int32_t row, std::int32_t column, std::string wheelword,
           std::int32_t level)
    : generated_set(std::move(generated_set)),
      words(std::move(words)),
      row(row),
      column(column),
      wheelword(std::move(wheelword)),
      level(level) {}

}  // namespace quill::content
