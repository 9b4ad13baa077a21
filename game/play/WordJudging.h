#pragma once
// Word judging: what a traced word is (a new board word, one found before, an extra word
// already in the bucket, a new extra word, or nothing) and what follows from it: the
// strip's verdict, the flight, the tiles' looks, crossings that complete with it, the
// praise banner near the end, the save, and the hand-off to the level's completion.
#include <cstdint>
#include <memory>
#include <string>

#include "game/play/BoardModel.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}
namespace quill::input {
class LetterClass;
}
namespace quill::game::scene {
struct Praise;
class Binder;
}  // namespace quill::game::scene

namespace quill::play {

class WordJudging {
 public:
  // Binds the praise banner's elements.
  WordJudging(game::GamePage& page, game::scene::Binder& binder);
  ~WordJudging();

  void OnWordSelected(const std::string& _word);
  void OnSelectedLettersUpdated(const std::string& letters);
  // The one place a board word becomes found and a level completes.
  void WordFound(const std::string& _word);
  void ColorWordGreen(const std::string& _word);
  void ColorWordGreenforHint(const std::string& _word);
  void ShakeAndColorWord(const std::string& _word);

  // The level is complete: its saved state goes, the level advances (or the day is
  // solved) and the completion flow takes over. `restored`: the board came back full.
  // Runs once per level.
  void completeLevel(bool restored);

  static constexpr float kWarningSeconds = 3.0f;
  static constexpr int kPraiseMinWords = 6;

 private:
  void judgeLevel1(const std::string& word);
  void judgeLevel2(const std::string& word);
  void judge(const std::string& word);
  void completeCrossings(const std::string& word);
  void acceptExtraWord(const std::string& word);
  void introduceBucket(const std::string& word);
  void flyIntoBucket(const std::string& word);
  void playPraise(std::size_t remaining);
  void startSave();
  input::LetterClass* tileAt(int cell) const;

  game::GamePage& page_;
  BoardModel& board_;
  game::scene::Board& ui_;
  game::scene::Pages& pages_;
  game::scene::Hints& hints_;
  std::unique_ptr<game::scene::Praise> ownPraise_;  // the praise banner's elements
  game::scene::Praise& praise_;
  std::uint64_t praiseSerial_ = 0;
};

}  // namespace quill::play
