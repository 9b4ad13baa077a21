#pragma once
// The praise banner near the end of a level, bound by word judging.
#include "engine/Element.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/TextLabel.h"
#include "game/shell/scene/SceneIndex.h"

namespace quill::game::scene {

// The praise banner near the end of a level.
struct Praise {
  Ref<Element> harikaPanel;
  Ref<Image> harikaBackImage;
  Ref<TextLabel> harikaText;
  Ref<ParticleEffect> harikaParticleSystem;

  template <typename B>
  void bind(B& b) {
    QUILL_BIND(b, harikaPanel);
    QUILL_BIND(b, harikaBackImage);
    QUILL_BIND(b, harikaText);
    QUILL_BIND(b, harikaParticleSystem);
  }
};

}  // namespace quill::game::scene
