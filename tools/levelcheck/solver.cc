#include "tools/levelcheck/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "puzzle/moves.h"

namespace {

// A position with pieces of the same shape taken as alike: three bits for
// the shape on each of the 20 interior cells. The four tall blocks share one
// shape; a column's run of tall cells still splits into blocks only one way,
// pair by pair from the top, so no two positions share a key.
using PositionKey = std::uint64_t;

constexpr std::array<PositionKey, PIECE_BING + 1> SHAPE_OF_CODE = {
    0,  // CELL_WALL
    1,  // CELL_EMPTY
    2,  // PIECE_CC
    3,  // PIECE_GY
    4, 4, 4, 4,  // PIECE_ZF, PIECE_ZY, PIECE_MC, PIECE_HZ
    5,  // PIECE_BING
};

PositionKey position_key(const Board& board) {
  PositionKey key = 0;
  for (int row = 1; row <= 5; ++row) {
    for (int col = 1; col <= 4; ++col) key = key << 3 | SHAPE_OF_CODE[board[cell_index(col, row)]];
  }
  return key;
}

constexpr std::array<CellPos, 4> STEPS = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

// What the game puts in Selection when the player presses on this cell, or
// 0 for a cell that holds no piece.
int selection_at(const Board& board, int col, int row) {
  CellCode code = board[cell_index(col, row)];
  if (code >= PIECE_CC && code <= PIECE_HZ) return code;
  if (code == PIECE_BING) return col * 10 + row;
  return 0;
}

// A board with the selection of the piece that moved last, which follows a
// soldier to its new cell; 0 for the start.
struct PiecePosition {
  Board board;
  int selection;
};

// One step as the game makes it, on the board game_state holds, which is
// `from` and is `from` again on return. Fills in the board after the step and
// the selection that follows the piece, when the piece moved.
bool try_step(const Board& from, int selection, CellPos step, PiecePosition& after) {
  game_state.Selection = selection;
  game_state.LastMove = NO_LAST_MOVE;
  move_piece(selection, step.col, step.row);
  if (game_state.LastMove == NO_LAST_MOVE) return false;  // refused: nothing changed
  after = {game_state.Board, game_state.Selection};
  game_state.Board = from;
  return true;
}

// Calls try_step for every piece and step that could possibly succeed: a
// piece only ever enters a free cell, so only a piece next to a free cell,
// stepping towards it, can move. move_piece alone says whether it does.
template <typename Moved>
void for_each_step(const Board& board, Moved&& moved) {
  game_state.Board = board;
  PiecePosition after;
  for (int col = 1; col <= 4; ++col) {
    for (int row = 1; row <= 5; ++row) {
      if (board[cell_index(col, row)] != CELL_EMPTY) continue;
      for (CellPos step : STEPS) {
        int selection = selection_at(board, col - step.col, row - step.row);
        if (selection != 0 && try_step(board, selection, step, after)) moved(selection, after);
      }
    }
  }
}

bool reports_win(const Board& board) {
  game_state.Board = board;
  game_state.Selection = PIECE_CC;
  game_state.LastMove = NO_LAST_MOVE;
  bool win = move_piece(PIECE_CC, 0, 1);
  if (game_state.LastMove != NO_LAST_MOVE) game_state.Board = board;
  return win;
}

// The keys of the positions seen, in an open-addressed table: the searches
// spend most of their time asking it, and a key is never 0, since every
// position holds the 2×2 block.
class PositionSet {
 public:
  // True when the key was not in the set before.
  bool insert(PositionKey key) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = spread(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return false;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++count_;
        return true;
      }
    }
  }

  std::size_t size() const { return count_; }

 private:
  static std::size_t spread(PositionKey key) { return (key * 0x9E3779B97F4A7C15u) >> 20; }

  void grow() {
    std::vector<PositionKey> old(std::max<std::size_t>(1024, 2 * slots_.size()), 0);
    old.swap(slots_);
    count_ = 0;
    for (PositionKey key : old) {
      if (key != 0) insert(key);
    }
  }

  std::vector<PositionKey> slots_;
  std::size_t count_ = 0;
};

// The search's bookkeeping: the positions seen so far and the boards of the
// current and the next layer of moves, with room for the runs of one piece.
struct Search {
  PositionSet seen;
  std::vector<PiecePosition> layer;
  std::vector<PiecePosition> next;
  std::vector<PiecePosition> first_steps;
  std::vector<PiecePosition> run;
  std::vector<PositionKey> reached_by_runs;

  explicit Search(const Board& start) : layer{{start, 0}} { seen.insert(position_key(start)); }

  void reach(const PiecePosition& position, PositionKey key) {
    if (seen.insert(key)) next.push_back(position);
  }
};

// The boards one successful move_piece away.
void reach_by_step(Search& search, const PiecePosition& from) {
  for_each_step(from.board, [&](int, const PiecePosition& after) {
    search.reach(after, position_key(after.board));
  });
}

// The boards that one piece reaches in a run of its own steps while the
// others stand still: one move when consecutive steps of the same piece count
// as one. The piece that moved last is left out: its runs from here reach
// nothing that its run here did not.
void reach_by_run(Search& search, const PiecePosition& from) {
  std::vector<PiecePosition>& first_steps = search.first_steps;
  first_steps.clear();
  for_each_step(from.board, [&](int selection, const PiecePosition& after) {
    if (selection != from.selection) first_steps.push_back(after);
  });

  // Runs of different pieces never meet, so one list of the positions
  // reached serves every run from this board.
  std::vector<PositionKey>& reached = search.reached_by_runs;
  reached.assign(1, position_key(from.board));
  auto reach_if_new = [&](const PiecePosition& position) {
    PositionKey key = position_key(position.board);
    if (std::find(reached.begin(), reached.end(), key) != reached.end()) return false;
    reached.push_back(key);
    search.reach(position, key);
    return true;
  };
  std::vector<PiecePosition>& run = search.run;
  PiecePosition after;
  for (const PiecePosition& first : first_steps) {
    if (!reach_if_new(first)) continue;  // a second way into the same run
    run.assign(1, first);
    for (std::size_t i = 0; i < run.size(); ++i) {
      game_state.Board = run[i].board;
      for (CellPos step : STEPS) {
        if (try_step(run[i].board, run[i].selection, step, after) && reach_if_new(after)) {
          run.push_back(after);
        }
      }
    }
  }
}

struct SearchResult {
  bool solved = false;
  int moves = 0;
  std::size_t positions = 0;
};

// Breadth-first, one layer of moves at a time; stops at the first layer that
// holds a won position when asked to.
template <typename Reach>
SearchResult search_from(const Board& start, bool stop_at_win, Reach&& reach) {
  Search search(start);
  SearchResult result;
  for (int moves = 0; !search.layer.empty(); ++moves) {
    search.next.clear();
    for (const PiecePosition& position : search.layer) {
      if (!result.solved && reports_win(position.board)) {
        result = {.solved = true, .moves = moves};
        if (stop_at_win) break;
      }
      reach(search, position);
    }
    if (result.solved && stop_at_win) break;
    search.layer.swap(search.next);
  }
  result.positions = search.seen.size();
  return result;
}

}  // namespace

Solution solve_level(const Board& start) {
  SearchResult by_steps = search_from(start, true, reach_by_step);
  SearchResult by_runs = search_from(start, true, reach_by_run);
  return {
      .solvable = by_steps.solved,
      .one_cell_moves = by_steps.moves,
      .piece_moves = by_runs.moves,
      .positions_searched = by_steps.positions + by_runs.positions,
  };
}

std::size_t count_reachable_positions(const Board& start) {
  return search_from(start, false, reach_by_step).positions;
}
