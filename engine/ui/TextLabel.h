#pragma once
// TextLabel: UTF-8 text drawn by the backend; rich-text colour tags are parsed into runs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace quill {

class TextLabel : public ComponentOf<TextLabel, Graphic> {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text);
  // The text without markup (what a measurer measures).
  std::string plainText() const { return richText_ ? stripRichText(text_) : text_; }
  // Styled runs in order (one run in the label colour when rich text is off).
  std::vector<TextRun> runs() const;

  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  // Font asset name; empty for the backend's default font.
  const std::string& font() const { return font_; }
  void setFont(std::string font);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    touch();
  }
  // Wrap lines at the rectangle's width (else lines overflow horizontally).
  bool wrap() const { return wrap_; }
  void setWrap(bool w);
  // Shrink to fit: a line of the text wider than the rectangle is laid out (and drawn)
  // smaller, just enough to fit, down to this size; below it, it wraps (when wrapping) or
  // overflows. 0 (the default): always at fontSize.
  int shrinkToFit() const { return minFontSize_; }
  void setShrinkToFit(int minFontSize);
  bool richText() const { return richText_; }
  void setRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  // Non-finite spacing counts as 1.
  void setLineSpacing(float s);

  // Changes with everything that shapes the laid-out text (text, markup switch, font,
  // size, shrinking, wrapping, line spacing), and only then; colour and alignment leave it alone.
  // Unique across labels: two labels with the same version have the same content (a
  // copy keeps its original's), so text layouts and textures can be cached by it.
  std::uint64_t contentVersion() const { return contentVersion_; }

 private:
  void changed();
  static std::uint64_t nextContentVersion();
  std::string text_;
  std::string font_;
  int fontSize_ = 40;
  int minFontSize_ = 0;
  Alignment alignment_ = Alignment::MiddleCenter;
  bool wrap_ = true;
  bool richText_ = true;
  float lineSpacing_ = 1;
  std::uint64_t contentVersion_ = nextContentVersion();
};

}  // namespace quill
