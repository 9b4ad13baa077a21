#pragma once
// A global Instance accessor for components of which a scene holds one.
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace quill::motion {

// Component base of the game's behaviours; GUIEditor is an editor hook and does nothing here.
class MonoHandler : public Component {
 public:
  virtual void GUIEditor() {}
};

// The unqualified, readable name of a type ("GamePage").
std::string shortTypeName(const std::type_info& type);

// T derives as: class GamePage : public ComponentOf<GamePage, SingletonComponent<GamePage>>.
template <typename T>
class SingletonComponent : public MonoHandler {
 public:
  // The remembered instance; when none lives, the first live T in the loaded scenes of
  // the current engine (remembered from then on); null with a warning when there is none.
  static T* Instance() {
    if (T* t = remembered()) return t;
    Engine* engine = Engine::current();
    T* found = engine ? engine->findFirst<T>() : nullptr;
    if (!found) {
      log::warning("[SingletonComponent] Returning null instance for component of type {}.",
                   shortTypeName(typeid(T)));
      return nullptr;
    }
    instance_ = found;
    return found;
  }

  static bool Exists() { return remembered() != nullptr; }

  // Remembers this object unless a different live instance is remembered already.
  bool SetInstance() {
    T* self = static_cast<T*>(this);
    T* current = remembered();
    if (current && current != self) {
      log::warning("[SingletonComponent] Instance already set for type {}", shortTypeName(typeid(T)));
      return false;
    }
    instance_ = self;
    return true;
  }

  void awake() override { SetInstance(); }

 private:
  static T* remembered() { return instance_.get(); }
  static inline Ref<T> instance_;
};

}  // namespace quill::motion
