#include "tools/levels/Crossword.h"

#include <algorithm>
#include <cmath>

namespace quill::levels {
namespace {

// A working canvas larger than any board, so a layout can grow in every direction before
// it is cropped to its bounding box.
constexpr int kCanvas = 40;

struct Cell {
  char32_t letter = 0;
  bool across = false;  // part of an across word
  bool down = false;
};

class Canvas {
 public:
  Canvas(int maxRows, int maxColumns) : maxRows_(maxRows), maxColumns_(maxColumns), cells_(kCanvas * kCanvas) {}

  bool empty(int r, int c) const { return !inside(r, c) || at(r, c).letter == 0; }

  // Crossings the word would make at (r, c), or -1 when it may not go there.
  int fits(const std::u32string& word, int r, int c, bool across, bool first) const {
    const int L = static_cast<int>(word.size());
    const int dr = across ? 0 : 1, dc = across ? 1 : 0;
    if (!inside(r, c) || !inside(r + dr * (L - 1), c + dc * (L - 1))) return -1;
    if (!empty(r - dr, c - dc) || !empty(r + dr * L, c + dc * L)) return -1;
    int crossings = 0;
    for (int k = 0; k < L; ++k) {
      int rr = r + dr * k, cc = c + dc * k;
      const Cell& here = at(rr, cc);
      if (here.letter) {
        if (here.letter != word[k] || (across ? here.across : here.down)) return -1;
        ++crossings;
      } else if (!empty(rr + dc, cc + dr) || !empty(rr - dc, cc - dr)) {
        return -1;
      }
    }
    if (!first && crossings == 0) return -1;
    if (first) return 0;
    int top = std::min(top_, r), bottom = std::max(bottom_, r + dr * (L - 1));
    int left = std::min(left_, c), right = std::max(right_, c + dc * (L - 1));
    if (bottom - top + 1 > maxRows_ || right - left + 1 > maxColumns_) return -1;
    return crossings;
  }

  void place(const std::u32string& word, int r, int c, bool across) {
    const int dr = across ? 0 : 1, dc = across ? 1 : 0;
    for (int k = 0; k < static_cast<int>(word.size()); ++k) {
      Cell& here = cell(r + dr * k, c + dc * k);
      here.letter = word[k];
      (across ? here.across : here.down) = true;
    }
    int endR = r + dr * (static_cast<int>(word.size()) - 1);
    int endC = c + dc * (static_cast<int>(word.size()) - 1);
    if (placedAny_) {
      top_ = std::min(top_, r); bottom_ = std::max(bottom_, endR);
      left_ = std::min(left_, c); right_ = std::max(right_, endC);
    } else {
      top_ = r; bottom_ = endR; left_ = c; right_ = endC; placedAny_ = true;
    }
  }

  // Area and squareness of the box the word would leave.
  double shapeCost(const std::u32string& word, int r, int c, bool across) const {
    const int L = static_cast<int>(word.size());
    int top = std::min(top_, r), bottom = std::max(bottom_, across ? r : r + L - 1);
    int left = std::min(left_, c), right = std::max(right_, across ? c + L - 1 : c);
    int h = bottom - top + 1, w = right - left + 1;
    // A phone board is a little taller than wide; a wide board shrinks the tiles most.
    double aspect = std::abs(std::log((h + 0.5) / (w * 1.1 + 0.5)));
    return h * w + 6.0 * aspect * std::max(h, w);
  }

  const Cell& at(int r, int c) const { return cells_[static_cast<std::size_t>(r * kCanvas + c)]; }
  int top() const { return top_; }
  int bottom() const { return bottom_; }
  int left() const { return left_; }
  int right() const { return right_; }

 private:
  static bool inside(int r, int c) { return r >= 0 && c >= 0 && r < kCanvas && c < kCanvas; }
  Cell& cell(int r, int c) { return cells_[static_cast<std::size_t>(r * kCanvas + c)]; }

  int maxRows_, maxColumns_;
  std::vector<Cell> cells_;
  int top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
  bool placedAny_ = false;
};

struct Attempt {
  Crossword crossword;
  double score = -1e18;
};

Attempt runAttempt(const LayoutRequest& request, Rng& rng) {
  Canvas canvas(request.maxRows, request.maxColumns);
  const auto& words = request.words;
  std::vector<Placement> placed;
  std::vector<bool> used(words.size(), false);
  int crossings = 0;

  bool firstAcross = rng.below(3) != 0;
  int L0 = static_cast<int>(words[0].size());
  int r0 = kCanvas / 2 - (firstAcross ? 0 : L0 / 2), c0 = kCanvas / 2 - (firstAcross ? L0 / 2 : 0);
  canvas.place(words[0], r0, c0, firstAcross);
  placed.push_back({0, r0, c0, firstAcross});
  used[0] = true;

  // Per attempt, a random lean towards each word keeps restarts from repeating themselves.
  std::vector<double> jitter(words.size());
  for (auto& j : jitter) j = rng.unit();

  while (static_cast<int>(placed.size()) < request.targetWords) {
    double bestScore = -1e18;
    Placement best;
    int bestCrossings = 0;
    for (std::size_t w = 1; w < words.size(); ++w) {
      if (used[w]) continue;
      const auto& word = words[w];
      double preference = -2.0 * static_cast<double>(w) / static_cast<double>(words.size()) + 1.5 * jitter[w];
      for (int r = canvas.top(); r <= canvas.bottom(); ++r) {
        for (int c = canvas.left(); c <= canvas.right(); ++c) {
          const Cell& here = canvas.at(r, c);
          if (!here.letter || (here.across && here.down)) continue;
          bool across = !here.across;
          for (int k = 0; k < static_cast<int>(word.size()); ++k) {
            if (word[k] != here.letter) continue;
            int sr = across ? r : r - k, sc = across ? c - k : c;
            int x = canvas.fits(word, sr, sc, across, false);
            if (x < 0) continue;
            double score = 4.0 * x - 0.35 * canvas.shapeCost(word, sr, sc, across) + preference +
                           0.5 * rng.unit();
            if (score > bestScore) {
              bestScore = score;
              best = {w, sr, sc, across};
              bestCrossings = x;
            }
          }
        }
      }
    }
    if (bestScore <= -1e17) break;
    canvas.place(words[best.word], best.row, best.column, best.across);
    placed.push_back(best);
    used[best.word] = true;
    crossings += bestCrossings;
  }

  Attempt attempt;
  Crossword& cw = attempt.crossword;
  cw.rows = canvas.bottom() - canvas.top() + 1;
  cw.columns = canvas.right() - canvas.left() + 1;
  cw.cells.assign(static_cast<std::size_t>(cw.rows * cw.columns), kNoCell);
  for (int r = 0; r < cw.rows; ++r) {
    for (int c = 0; c < cw.columns; ++c) {
      char32_t letter = canvas.at(r + canvas.top(), c + canvas.left()).letter;
      if (letter) cw.cells[static_cast<std::size_t>(r * cw.columns + c)] = letter;
    }
  }
  for (auto& p : placed) {
    p.row -= canvas.top();
    p.column -= canvas.left();
  }
  cw.placements = std::move(placed);
  cw.crossings = crossings;
  double aspect = std::abs(std::log((cw.rows + 0.5) / (cw.columns * 1.1 + 0.5)));
  attempt.score = 1000.0 * static_cast<double>(cw.placements.size()) + 12.0 * crossings -
                  1.0 * cw.rows * cw.columns - 8.0 * aspect * std::max(cw.rows, cw.columns);
  return attempt;
}

}  // namespace

std::optional<Crossword> layOut(const LayoutRequest& request, Rng& rng) {
  if (request.words.empty() || request.targetWords <= 0) return std::nullopt;
  Attempt best;
  for (int i = 0; i < std::max(1, request.attempts); ++i) {
    Attempt attempt = runAttempt(request, rng);
    if (attempt.score > best.score) best = std::move(attempt);
  }
  return std::move(best.crossword);
}

std::vector<std::u32string> letterRuns(const std::u32string& cells, int rows, int columns) {
  std::vector<std::u32string> runs;
  auto at = [&](int r, int c) { return cells[static_cast<std::size_t>(r * columns + c)]; };
  auto scan = [&](int outer, int inner, bool across) {
    for (int o = 0; o < outer; ++o) {
      std::u32string run;
      for (int i = 0; i <= inner; ++i) {
        char32_t letter = i < inner ? (across ? at(o, i) : at(i, o)) : kNoCell;
        if (letter != kNoCell) {
          run.push_back(letter);
          continue;
        }
        if (run.size() >= 2) runs.push_back(run);
        run.clear();
      }
    }
  };
  if (cells.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)) return runs;
  scan(rows, columns, true);
  scan(columns, rows, false);
  return runs;
}

}  // namespace quill::levels
