#pragma once
// One possible prize of the surprise gift.
#include <string>
#include <vector>

#include "game/shell/GameNumbers.h"

namespace quill::progress {

struct Gift {
  std::string type;  // "coins", "search" or "arrow"; also the text key of the prize's name
  int amount = 0;
  std::vector<int> amount_array;  // kept for the record; nothing reads it

  Gift(std::string type_, int amount_) : type(std::move(type_)), amount(amount_) {}
  Gift(std::string type_, std::vector<int> amounts) : type(std::move(type_)), amount_array(std::move(amounts)) {}
  bool operator==(const Gift&) const = default;
};

// The prize pool in its starting order: each kind of the game's numbers in turn (6 × 20
// coins, 6 × 30, 9 × 50, 2 free searches, 2 free arrows).
inline std::vector<Gift> giftProducts(const game::GameNumbers& numbers) {
  std::vector<Gift> pool;
  for (const game::GiftPrizes& kind : numbers.giftPrizes)
    for (int i = 0; i < kind.count; ++i) pool.emplace_back(kind.type, kind.amount);
  return pool;
}

}  // namespace quill::progress
