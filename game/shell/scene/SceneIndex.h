#pragma once
// The main scene's elements by name. The game names every element it reaches after the
// field that holds it (`coinText`, `settingsPanel`), so the page binds its fields by
// those names once, at set-up. A name that is missing, held twice, or whose element
// lacks the component a field needs is a start-up error naming it.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Element.h"
#include "engine/Ref.h"
#include "game/motion/SingletonComponent.h"

namespace quill::game::scene {

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneIndex {
 public:
  // Every element under `root`, active or not. Copies made at run time ("…(Clone)") are
  // not indexed.
  explicit SceneIndex(Element& root);

  // The element of that name; null when there is none or the name is held twice.
  Element* find(std::string_view name) const;
  // Why `find` gave null (empty when it did not).
  std::string problem(std::string_view name) const;

 private:
  void add(Element& e, const std::string& path);
  struct Entry {
    Element* element = nullptr;
    std::vector<std::string> paths;
  };
  std::map<std::string, Entry, std::less<>> byName_;
};

// Fills a group's Refs from the index and collects every problem, so one start-up
// error lists all of them.
class Binder {
 public:
  explicit Binder(const SceneIndex& index) : index_(index) {}

  void operator()(Ref<Element>& ref, std::string_view name) {
    if (Element* e = lookup(name)) ref = e;
  }
  template <typename T>
  void operator()(Ref<T>& ref, std::string_view name) {
    Element* e = lookup(name);
    if (!e) return;
    if (T* c = e->get<T>()) ref = c;
    else problems_.push_back(std::string(name) + ": the element has no " + componentName<T>());
  }
  // Numbered fields: name0, name1 … (or name1 … when `first` is 1).
  template <typename T, std::size_t N>
  void operator()(Ref<T> (&refs)[N], std::string_view name, int first = 0) {
    for (std::size_t i = 0; i < N; ++i) (*this)(refs[i], std::string(name) + std::to_string(first + int(i)));
  }

  const std::vector<std::string>& problems() const { return problems_; }
  // Throws SceneError listing every problem (no-op when there is none).
  void check(std::string_view scene) const;

 private:
  Element* lookup(std::string_view name) {
    Element* e = index_.find(name);
    if (!e) problems_.push_back(index_.problem(name));
    return e;
  }
  template <typename T>
  static std::string componentName() {
    return motion::shortTypeName(typeid(T));
  }

  const SceneIndex& index_;
  std::vector<std::string> problems_;
};

}  // namespace quill::game::scene

// Binds one field by its own name.
#define QUILL_BIND(binder, field) (binder)(field, #field)
