#pragma once
// The play-through's ledger: what the save must hold at each checkpoint of the day scripts,
// worked out from the game's published rules, the amounts of its numbers table
// (shell/GameNumbers) and what the scripts say the player does. Of the game it reads only
// that table; what happened it reads from the scripts (their "#=" lines and checkpoints).
//
// A day script says, one event a line, what the player does that the save keeps:
//
//   #= run fresh 2027-01-30T09:00:00   the process starts (fresh: a first start)
//   #= player level 13 coins 100 ...   right after a fresh run: the save the run starts from
//                                      (level, coins, search, arrow N; bucket-on; solved D/M)
//   #= date 2027-02-01                 the clock was moved to that day
//   #= return                          the return reward's panel collected
//   #= background                      the app left and came back (the last-visit stamp)
//   #= found WORD...   #= extra WORD... board words found, extra words into the bucket
//   #= search   #= arrow               a hint
//   #= complete                        the level or daily puzzle in play is complete
//   #= claim                           the level-complete panel's reward taken
//   #= video coins|double-claim|double-gift|skipped|unlock DAY
//   #= gift coins|search|arrow N       the surprise gift's prize, as its panel shows it
//   #= welcome   #= share   #= rate   #= unlock-panel
//   #= calendar                        the calendar opened
//   #= daily DAY                       that day's puzzle started (paid for if need be)
//   #= quit                            the process ends where it stands (killed)
//
// and "checkpoint NAME" lines (a script command) mark where the save is read back.
//
// A reward is kept the moment it is earned, in the save of the action that earns it, so the
// books pay it there: the level's end pays its bucket, its coin bar and the welcome gift, and
// the surprise gift it draws (named by the "gift" line that must follow before anything is
// read back); a solved day its milestone; a start the return reward; a share the moment the
// player leaves for it; a doubling video its extra. A panel only shows what is paid: a "quit"
// while one is up loses nothing.
#include <stdexcept>
#include <string>
#include <vector>

namespace quill::playthrough {

struct SavedProgress {
  int key = 0;  // the level, or the day of a daily puzzle
  std::vector<std::string> found, extra;
  int hints = 0;  // revealed cells not part of a found word (their places are the game's draw)
};

struct DayRow {
  int day = 0, month = 0;  // month 0: paid for, not solved yet
};

struct PlayerState {
  int level = 1, coins = 0, freeSearch = 0, freeArrow = 0;
  bool bucketActive = false;
  std::string lastPlayed;  // yyyy-MM-dd
  std::vector<SavedProgress> levels, dailies;  // in table order
  std::vector<DayRow> days;
};

struct Checkpoint {
  std::string name, script;
  int line = 0;
  PlayerState expected;
  std::string trail;  // what changed since the previous checkpoint, for a reader of a failure
};

struct Run {
  std::string script, now;  // now: yyyy-MM-ddTHH:MM:SS, for --now
  bool fresh = false;
};

struct Ledger {
  std::vector<Run> runs;
  std::vector<Checkpoint> checkpoints;
};

// "day-2.play:41: welcome: …", an event the rules do not allow there.
class LedgerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Script {
  std::string name, text;
};

Ledger keepLedger(const std::vector<Script>& scripts);
std::string toJson(const Ledger& ledger);

}  // namespace quill::playthrough
