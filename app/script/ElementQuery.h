#pragma once
// How a script finds and looks at elements.
//
// Names: a plain name is an element's own name, searched through every root of the active
// and the persistent scene, inactive elements included; copies made at run time (subtrees
// whose root is named "...(Clone)") are left out. A name with '/' is a path of names from a
// root ("Canvas/GamePage/Board"). Either way exactly one element must match: none or
// several is an error that says so (naming the paths found). Elements waiting for
// destruction are gone.
//
// Shown: active in the hierarchy, canvas-group alpha from the root down above 0.001, and
// a world scale that is not zero on either axis.
#include <cstddef>
#include <string>
#include <string_view>

namespace quill {
class Element;
class Engine;
class TextLabel;
}  // namespace quill

namespace quill::script {

struct Lookup {
  Element* element = nullptr;  // the one match
  std::size_t matches = 0;
  std::string error;  // when element is null: "no element named ..." or "... names 2 elements: ..."
};
Lookup findElement(Engine& engine, std::string_view name);

// "Canvas/HomePage/startButton".
std::string elementPath(const Element& element);

inline constexpr float kShownAlpha = 0.001f;

struct Visibility {
  bool shown = false;
  std::string why;  // when not shown: what hides it ("Canvas/Settings is inactive")
};
Visibility visibility(const Element& element);

// The label a text expectation reads: the element's own TextLabel, else the first one
// depth-first among its descendants, skipping subtrees switched off themselves (so the
// answer is the same whether or not the element's parents are shown). Null without one.
const TextLabel* labelOf(const Element& element);

}  // namespace quill::script
