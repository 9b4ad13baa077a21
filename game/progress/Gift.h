#pragma once
// One possible prize of the surprise gift.
#include <string>
#include <vector>

namespace quill::progress {

struct Gift {
  std::string type;  // "coins", "search" or "arrow"; also the text key of the prize's name
  int amount = 0;
  std::vector<int> amount_array;  // kept for the record; nothing reads it

  Gift(std::string type_, int amount_) : type(std::move(type_)), amount(amount_) {}
  Gift(std::string type_, std::vector<int> amounts) : type(std::move(type_)), amount_array(std::move(amounts)) {}
  bool operator==(const Gift&) const = default;
};

// The prize pool in its starting order: 6 × 20 coins, 6 × 30, 9 × 50, 2 free searches,
// 2 free arrows.
inline std::vector<Gift> defaultGiftProducts() {
  std::vector<Gift> pool;
  auto add = [&](const char* type, int amount, int times) {
    for (int i = 0; i < times; ++i) pool.emplace_back(type, amount);
  };
  add("coins", 20, 6);
  add("coins", 30, 6);
  add("coins", 50, 9);
  add("search", 1, 2);
  add("arrow", 1, 2);
  return pool;
}

}  // namespace quill::progress
