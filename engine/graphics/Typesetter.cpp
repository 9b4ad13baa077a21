#include "engine/graphics/Typesetter.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/TextLabel.h"

namespace quill::gfx {

namespace {

// Runs outside every colour tag carry this colour, which no tag can produce, so they
// follow the label's colour (and its fades) without the layout depending on it.
constexpr Color kLabelColour{-1, -1, -1, -1};

std::vector<StyledRun> runsOf(const TextLabel& label) {
  std::vector<StyledRun> out;
  if (!label.richText()) {
    if (!label.text().empty()) out.push_back({label.text(), std::nullopt, false});
    return out;
  }
  for (const quill::TextRun& run : parseRichText(label.text(), kLabelColour)) {
    StyledRun r{run.text, std::nullopt, run.bold};
    if (!(run.color == kLabelColour)) r.colour = Rgba::fromFloats(run.color.r, run.color.g, run.color.b, run.color.a);
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

bool isBoldFont(std::string_view name) {
  constexpr std::string_view kBold = "bold";
  for (std::size_t i = 0; i + kBold.size() <= name.size(); ++i) {
    std::size_t k = 0;
    while (k < kBold.size() && std::tolower(static_cast<unsigned char>(name[i + k])) == kBold[k]) ++k;
    if (k == kBold.size()) return true;
  }
  return false;
}

Typesetter::Typesetter(FontMetrics& metrics, std::size_t capacity) : metrics_(metrics), capacity_(capacity < 1 ? 1 : capacity) {}

Vec2 Typesetter::preferredSize(const TextLabel& label, float wrapWidth) const {
  const auto l = layout(label, wrapWidth);
  return {l->width(), l->height()};
}

std::shared_ptr<const TextLayout> Typesetter::layout(const TextLabel& label, float wrapWidth) const {
  if (!(wrapWidth > 0)) wrapWidth = 0;
  ++clock_;
  auto [it, inserted] = labels_.try_emplace(&label);
  Entry& entry = it->second;
  if (inserted) {
    useOrder_.push_front(&label);
    entry.age = useOrder_.begin();
    entry.version = label.contentVersion();
  } else {
    useOrder_.splice(useOrder_.begin(), useOrder_, entry.age);
  }
  if (entry.version != label.contentVersion()) {
    // New content (or another label at a freed label's address: versions are unique).
    entry.version = label.contentVersion();
    entry.slots[0] = entry.slots[1] = Slot{};
  }
  for (Slot& slot : entry.slots)
    if (slot.layout && slot.wrapWidth == wrapWidth) {
      slot.lastUse = clock_;
      return slot.layout;
    }

  TextStyle style;
  style.fontSize = static_cast<float>(label.fontSize());
  style.bold = isBoldFont(label.font());
  style.lineSpacing = label.lineSpacing();
  Slot& slot = entry.slots[0].lastUse <= entry.slots[1].lastUse ? entry.slots[0] : entry.slots[1];
  slot.wrapWidth = wrapWidth;
  slot.lastUse = clock_;
  const std::vector<StyledRun> runs = runsOf(label);
  float wrapAt = wrapWidth;
  if (label.shrinkToFit() > 0 && wrapWidth > 0) {
    // Widths scale with the size: the size that fits is found from the unwrapped width.
    const float whole = layoutText(runs, 0, style, metrics_).width();
    if (whole > wrapWidth)
      style.fontSize = std::max(static_cast<float>(std::min(label.shrinkToFit(), label.fontSize())),
                                style.fontSize * wrapWidth / whole * 0.999f);
    if (!label.wrap()) wrapAt = 0;
  }
  slot.layout = std::make_shared<const TextLayout>(layoutText(runs, wrapAt, style, metrics_));
  ++made_;
  auto result = slot.layout;

  while (labels_.size() > capacity_) {
    labels_.erase(useOrder_.back());
    useOrder_.pop_back();
  }
  return result;
}

}  // namespace quill::gfx
