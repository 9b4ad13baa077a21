#pragma once
// A panel the level-complete panel's Next may open after a level of the sequence (the
// gift, rate-us, the share, the welcome gift, the daily unlock). Next asks them in order;
// the first that follows the level opens, and when none does the next level loads. A new
// panel of this kind is one more entry in the page's list.
#include <functional>

namespace quill::progress {

struct NextPanel {
  std::function<bool(int level)> follows;  // it opens after `level`
  // At the level's end, in the save that ends it: what the panel will show is paid there
  // (may be empty).
  std::function<void(int level)> earn;
  // Opens it; true when it opened (it then leads on by itself).
  std::function<bool(int level)> open;
};

}  // namespace quill::progress
