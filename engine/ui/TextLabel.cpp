#include "engine/ui/TextLabel.h"

#include <utf8.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Element.h"
#include "engine/ui/TextMeasurer.h"

namespace quill {

std::uint64_t TextLabel::nextContentVersion() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

void TextLabel::changed() {
  contentVersion_ = nextContentVersion();
  touch();
  if (attached()) element().markLayoutDirty();
}

void TextLabel::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  changed();
}

std::vector<TextRun> TextLabel::runs() const {
  if (!richText_) return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{TextRun{text_, color()}};
  return parseRichText(text_, color());
}

void TextLabel::setFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  changed();
}
void TextLabel::setShrinkToFit(int minFontSize) {
  minFontSize = std::max(minFontSize, 0);
  if (minFontSize == minFontSize_) return;
  minFontSize_ = minFontSize;
  changed();
}
void TextLabel::setFont(std::string font) {
  if (font == font_) return;
  font_ = std::move(font);
  changed();
}
void TextLabel::setWrap(bool w) {
  if (w == wrap_) return;
  wrap_ = w;
  changed();
}
void TextLabel::setRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  changed();
}
void TextLabel::setLineSpacing(float s) {
  if (!std::isfinite(s)) s = 1;
  if (s == lineSpacing_) return;
  lineSpacing_ = s;
  changed();
}

Vec2 EstimateTextMeasurer::preferredSize(const TextLabel& label, float wrapWidth) const {
  const std::string plain = label.plainText();
  const float em = float(label.fontSize());
  const float advance = em * 0.5f;
  const float lineHeight = em * 1.2f * label.lineSpacing();
  float widest = 0;
  int lines = 0;
  // Per explicit line: its width, and how many wrapped lines it takes.
  std::size_t start = 0;
  while (start <= plain.size()) {
    const std::size_t nl = plain.find('\n', start);
    const std::size_t end = nl == std::string::npos ? plain.size() : nl;
    const auto begin = plain.begin() + std::ptrdiff_t(start);
    const auto stop = plain.begin() + std::ptrdiff_t(end);
    const float width = float(utf8::is_valid(begin, stop) ? utf8::distance(begin, stop) : std::distance(begin, stop)) * advance;
    if (wrapWidth > 0 && width > wrapWidth) {
      lines += int(std::ceil(width / wrapWidth));
      widest = std::max(widest, wrapWidth);
    } else {
      lines += 1;
      widest = std::max(widest, width);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return {widest, float(lines) * lineHeight};
}

}  // namespace quill
