#pragma once
// The remote configuration's say over the game's numbers (shell/GameNumbers): one key per
// number, and the rules a served value must keep. A value that breaks its rule is logged
// (once for each value served) and the game's own number stays.
//
// A value is text: a whole number ("60"), a list of them in a given order ("11,15,18"),
// or, for the calendar's awards and the gift's prizes, a list of pairs or triples
// ("2:25,10:50,20:100"; "coins:20:6,search:1:2").
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/shell/GameNumbers.h"

namespace quill::services {

struct NumberKey {
  std::string_view key;
  std::string_view rule;  // what a value must be, as the log says it
};
// Every key, in the table's order.
std::span<const NumberKey> numberKeys();

// The text a key's value has in `numbers` (what a remote value for it would read like).
std::string numberText(const game::GameNumbers& numbers, std::string_view key);

// What the configuration serves for a key, as text; none where it serves nothing.
using RemoteText = std::function<std::optional<std::string>(std::string_view key)>;

class RemoteNumbers {
 public:
  // The game's own numbers with every valid served value in its place. A value that breaks
  // its rule keeps the game's own number, and so do the gift's repeat values together when
  // `at` is not below `every`.
  game::GameNumbers tune(const RemoteText& served);

 private:
  void reportOnce(std::string_view key, const std::string& text, const std::string& problem,
                  const std::string& kept);
  std::map<std::string, std::string, std::less<>> reported_;  // key -> the value last logged
};

}  // namespace quill::services
