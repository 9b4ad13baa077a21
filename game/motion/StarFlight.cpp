#include "game/motion/StarFlight.h"

#include "engine/Engine.h"
#include "engine/tween/ElementTweens.h"
#include "engine/ui/Image.h"

namespace quill::motion {

Element* StarFlight::start(Image& basCoin, Image& sonCoin, Element& mainCanvas) {
  Engine& engine = basCoin.element().engine();
  // The copy keeps the star's place on screen, whatever lies between the two parents.
  Element* copy = engine.instantiate(basCoin.element(), &mainCanvas, true);
  copy->setActive(true);
  basCoin.element().setActive(false);
  Ref<Element> target(&sonCoin.element());
  tween::move(*copy, sonCoin.element().position(), animationDuration)
      .ease(animationEase)
      .onComplete([copyRef = Ref<Element>(copy), target] {
        if (copyRef) copyRef->engine().destroy(copyRef.get());
        if (!target) return;
        tween::punchScale(*target, {kPunch, kPunch, 0}, animationDuration, 10, 1).onComplete([target] {
          if (target) target->setLocalScale({1, 1, 1});
        });
      });
  return copy;
}

}  // namespace quill::motion
