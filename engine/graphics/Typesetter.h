#pragma once
// Typesetter: lays out labels' text (TextLayout.h) from font metrics and keeps the
// layouts, one or two per label (the unwrapped one its width is measured from, and the
// one at its rectangle's width), made again only when the label's content version changes.
// Installed as the engine's text measurer, it is also what the scene drawer draws with:
// the same layout object sizes the label and is drawn in it.
#include <cstdint>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/graphics/TextLayout.h"
#include "engine/ui/TextMeasurer.h"

namespace quill::gfx {

// The one rule for a label's face: a font name containing "bold" (any case) is the bold one.
bool isBoldFont(std::string_view fontName);

class Typesetter : public quill::TextMeasurer {
 public:
  // `metrics` must outlive the typesetter. At most `capacity` labels keep layouts; the
  // least recently used go first.
  explicit Typesetter(FontMetrics& metrics, std::size_t capacity = 2048);

  Vec2 preferredSize(const TextLabel& label, float wrapWidth) const override;
  // The label's text laid out; wrapWidth > 0 wraps at that width.
  std::shared_ptr<const TextLayout> layout(const TextLabel& label, float wrapWidth) const;

  FontMetrics& metrics() const { return metrics_; }
  std::size_t cachedLabels() const { return labels_.size(); }
  // Layouts made so far (a still screen makes none).
  std::uint64_t layoutsMade() const { return made_; }

 private:
  struct Slot {
    float wrapWidth = -1;
    std::uint64_t lastUse = 0;
    std::shared_ptr<const TextLayout> layout;
  };
  struct Entry {
    std::uint64_t version = 0;
    Slot slots[2];
    std::list<const TextLabel*>::iterator age;  // position in the use order
  };

  FontMetrics& metrics_;
  std::size_t capacity_;
  mutable std::unordered_map<const TextLabel*, Entry> labels_;
  mutable std::list<const TextLabel*> useOrder_;  // most recent first
  mutable std::uint64_t clock_ = 0;
  mutable std::uint64_t made_ = 0;
};

}  // namespace quill::gfx
