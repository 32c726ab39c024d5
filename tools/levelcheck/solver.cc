#include "tools/levelcheck/solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "tools/levelcheck/position_index.h"

// The search first walks every position reachable from the start, one
// move_piece_on step at a time, and keeps the steps between them; both counts
// of moves are then read from that map without moving a piece again. A
// position and its mirror image are as far from a win, so the walk takes
// them as one. Every step can be taken back, so the map leads from each
// position to its neighbours both ways: searched backwards from the won
// positions, it gives the counts of every start it holds at once.

namespace {

Step reverse(Step step) { return {-step.dx, -step.dy}; }

int cell_offset(Step step) { return cell_index(step.dx, step.dy); }

// The top-left cell of the piece on this cell, which names the piece
// whatever its letter. Soldiers side by side are pieces of their own, so a
// soldier is its own anchor.
int anchor_of(const Board& board, int cell) {
  CellCode code = board[cell];
  if (code == PIECE_BING) return cell;
  while (board[cell - 1] == code) cell -= 1;                    // the cell above
  while (board[cell - BOARD_ROWS] == code) cell -= BOARD_ROWS;  // the cell to the left
  return cell;
}

// The anchor of the same piece on the board's mirror image.
int mirrored_anchor(const Board& board, int anchor) {
  const auto [col, row] = cell_pos(anchor);
  return cell_index(BOARD_COLUMNS - col - piece_shape(board[anchor]).columns, row);
}

// A piece, as the game selects it, and a step of it.
struct Move {
  int selection;
  Step step;
  friend bool operator==(const Move&, const Move&) = default;
};

constexpr Move NO_MOVE = {0, {0, 0}};

// A move to try, and one of the piece's cells.
struct Attempt {
  Move move;
  int cell;
};

// How the walk first came to a position: the move, and the moved piece's
// anchor after it.
struct Arrival {
  Move move;
  int anchor;
};

// The free cells, as one bit for each cell index. Only interior cells are
// ever free: the ring is wall, so the whole board can be read in one sweep.
std::uint64_t free_cells(const Board& board) {
  static_assert(BOARD_CELLS <= 64, "a board's cells fit one mask");
  std::uint64_t cells = 0;
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    cells |= std::uint64_t{board[cell] == CELL_EMPTY} << cell;
  }
  return cells;
}

// The attempts that could succeed: a piece only ever enters free cells, so
// only a piece next to a free cell, stepping towards it, can move. The move
// rules alone say whether it does.
void possible_attempts(const Board& board, std::vector<Attempt>& attempts) {
  attempts.clear();
  for (std::uint64_t free = free_cells(board); free != 0; free &= free - 1) {
    int free_cell = std::countr_zero(free);
    for (Step step : ALL_STEPS) {
      int cell = free_cell - cell_offset(step);
      CellCode code = board[cell];
      if (code == CELL_WALL || code == CELL_EMPTY) continue;
      Move move{selection_at(board, cell_pos(cell)), step};
      auto same_move = [&](const Attempt& attempt) { return attempt.move == move; };
      if (std::none_of(attempts.begin(), attempts.end(), same_move)) {
        attempts.push_back({move, cell});
      }
    }
  }
}

// Whether the 2×2 block's next downward step reports the win.
bool reports_win(Board board) {
  int selection = PIECE_CC;
  return move_piece_on(board, selection, STEP_DOWN) == StepOutcome::WIN;
}

// A piece by its anchor's interior cell number, 0 to 19, and a slot for no
// piece at all.
constexpr std::uint8_t NO_PIECE = INTERIOR_CELLS;
constexpr int PIECE_SLOTS = INTERIOR_CELLS + 1;

std::uint8_t piece_at(int anchor) {
  return static_cast<std::uint8_t>(interior_number(cell_pos(anchor)));
}

// A step between two positions: the one it leads to, and the moved piece
// before it and after it, each on the board of its own position.
struct Edge {
  std::uint32_t to;
  std::uint8_t piece_before;
  std::uint8_t piece_after;
};

// Every position reachable from the start, a position and its mirror image
// as one, numbered in the order a breadth-first walk finds them; each is
// walked from the board it was first found as.
struct PositionMap {
  // Positions that are their own mirror image, and pairs of mirror images.
  // Both of a pair count when the mirror images can be reached too, which is
  // so once a position is found as the mirror image of an earlier one or as
  // its own; otherwise the walk holds only one of each pair.
  std::size_t symmetric_positions = 0;
  std::size_t mirror_pairs = 0;
  bool mirror_images_reached = false;
  std::vector<int> one_cell_moves;        // from the start
  std::vector<char> won;                  // the 2×2 block stands over the exit
  std::vector<std::uint32_t> first_edge;  // position i's edges: first_edge[i] to first_edge[i + 1]
  std::vector<Edge> edges;
  // The step that found each position, none for the start, and where from.
  std::vector<Arrival> arrival;
  std::vector<std::uint32_t> found_from;
};

// A position in the count of moves where consecutive steps of one piece
// count as one: the piece that moved last matters.
struct PieceState {
  std::uint32_t position;
  std::uint8_t last_piece;
};

// The search's working memory, kept from one level to the next: a level's
// map takes a few megabytes, and taking them from the system afresh for
// every level costs a good part of the walk's time.
struct Scratch {
  PositionMap map;
  PositionIndex index;
  std::vector<Board> layer;
  std::vector<Board> next;
  std::vector<Attempt> attempts;
  std::vector<std::uint16_t> piece_moves;  // by position and last piece
  std::vector<PieceState> state_layer;
  std::vector<PieceState> state_next;
  std::vector<int> one_cell_moves_to_win;  // by position
  std::vector<std::uint32_t> position_layer;
  std::vector<std::uint32_t> position_next;
};

Scratch scratch;

std::size_t count_positions(const PositionMap& map) {
  if (!map.mirror_images_reached) return map.mirror_pairs;
  return map.symmetric_positions + 2 * map.mirror_pairs;
}

void clear(PositionMap& map) {
  map.symmetric_positions = 0;
  map.mirror_pairs = 0;
  map.mirror_images_reached = false;
  map.one_cell_moves.clear();
  map.won.clear();
  map.first_edge.clear();
  map.edges.clear();
  map.arrival.clear();
  map.found_from.clear();
}

void add_position(PositionMap& map, const PositionKeys& keys, int one_cell_moves, bool won,
                  const Arrival& arrival, std::uint32_t found_from) {
  if (keys.symmetric()) {
    ++map.symmetric_positions;
    map.mirror_images_reached = true;
  } else {
    ++map.mirror_pairs;
  }
  map.one_cell_moves.push_back(one_cell_moves);
  map.won.push_back(won);
  map.arrival.push_back(arrival);
  map.found_from.push_back(found_from);
}

const PositionMap& map_positions(const Board& start) {
  PositionMap& map = scratch.map;
  PositionIndex& index = scratch.index;
  clear(map);
  index.clear();
  PositionKeys start_keys = position_keys(start);
  index.find_or_add(start_keys, 0);
  add_position(map, start_keys, 0, reports_win(start), {NO_MOVE, 0}, 0);

  // The boards of one layer of one-cell moves, numbered from layer_start on.
  std::vector<Board>& layer = scratch.layer;
  std::vector<Board>& next = scratch.next;
  std::vector<Attempt>& attempts = scratch.attempts;
  layer.assign(1, start);
  for (std::uint32_t layer_start = 0; !layer.empty();) {
    next.clear();
    for (std::uint32_t i = 0; i < layer.size(); ++i) {
      const Board& board = layer[i];
      std::uint32_t here = layer_start + i;
      const Arrival arrival = map.arrival[here];
      map.first_edge.push_back(static_cast<std::uint32_t>(map.edges.size()));

      // The way back to where this position was found is known untried.
      Move way_back = NO_MOVE;
      if (here != 0) {
        way_back = {arrival.move.selection, reverse(arrival.move.step)};
        map.edges.push_back({map.found_from[here], piece_at(arrival.anchor),
                             piece_at(arrival.anchor + cell_offset(way_back.step))});
      }

      possible_attempts(board, attempts);
      for (const Attempt& attempt : attempts) {
        if (attempt.move == way_back) continue;
        Board after = board;
        int selection = attempt.move.selection;
        if (move_piece_on(after, selection, attempt.move.step) != StepOutcome::MOVED) continue;
        int anchor_before = anchor_of(board, attempt.cell);
        Arrival moved{{selection, attempt.move.step},
                      anchor_before + cell_offset(attempt.move.step)};
        PositionKeys keys = position_keys(after);
        PositionIndex::Entry entry =
            index.find_or_add(keys, static_cast<std::uint32_t>(map.won.size()));
        map.mirror_images_reached = map.mirror_images_reached || entry.mirrored;
        int anchor_there = entry.mirrored ? mirrored_anchor(after, moved.anchor) : moved.anchor;
        map.edges.push_back({entry.number, piece_at(anchor_before), piece_at(anchor_there)});
        if (entry.added) {
          next.push_back(after);
          // Only a step of the 2×2 block can bring it over the exit or away
          // from it; the game's win report is asked after each such step.
          bool won = attempt.move.selection == PIECE_CC ? reports_win(next.back()) : map.won[here];
          add_position(map, keys, map.one_cell_moves[here] + 1, won, moved, here);
        }
      }
    }
    layer_start += static_cast<std::uint32_t>(layer.size());
    layer.swap(next);
  }
  map.first_edge.push_back(static_cast<std::uint32_t>(map.edges.size()));
  return map;
}

// The first won position found is the nearest: the walk is breadth-first.
int fewest_one_cell_moves(const PositionMap& map) {
  auto won = std::find(map.won.begin(), map.won.end(), 1);
  return map.one_cell_moves[won - map.won.begin()];
}

constexpr std::uint16_t UNSEEN_MOVES = std::numeric_limits<std::uint16_t>::max();

// Fewest moves when steps of the piece that moved last are free: a
// breadth-first walk over (position, last piece) in layers of moves, each
// layer taking in everything its free steps reach.
int fewest_piece_moves(const PositionMap& map) {
  std::vector<std::uint16_t>& moves = scratch.piece_moves;
  moves.assign(map.won.size() * PIECE_SLOTS, UNSEEN_MOVES);
  auto moves_at = [&](const PieceState& s) -> std::uint16_t& {
    return moves[s.position * PIECE_SLOTS + s.last_piece];
  };

  std::vector<PieceState>& layer = scratch.state_layer;
  std::vector<PieceState>& next = scratch.state_next;
  layer.assign(1, {0, NO_PIECE});
  moves_at(layer[0]) = 0;
  for (int count = 0; !layer.empty(); ++count) {
    next.clear();
    for (std::size_t i = 0; i < layer.size(); ++i) {
      PieceState state = layer[i];
      if (moves_at(state) != count) continue;  // reached in fewer moves since
      if (map.won[state.position]) return count;
      for (std::uint32_t e = map.first_edge[state.position]; e < map.first_edge[state.position + 1];
           ++e) {
        const Edge& edge = map.edges[e];
        PieceState after{edge.to, edge.piece_after};
        bool same_piece = edge.piece_before == state.last_piece;
        int after_moves = count + (same_piece ? 0 : 1);
        if (after_moves >= moves_at(after)) continue;
        moves_at(after) = static_cast<std::uint16_t>(after_moves);
        (same_piece ? layer : next).push_back(after);
      }
    }
    layer.swap(next);
  }
  return 0;
}

// The fewest one-cell moves from every position to a won one, or -1 where
// none can be reached: breadth-first from all the won positions at once.
const std::vector<int>& one_cell_moves_to_win(const PositionMap& map) {
  std::vector<int>& moves = scratch.one_cell_moves_to_win;
  moves.assign(map.won.size(), -1);
  std::vector<std::uint32_t>& layer = scratch.position_layer;
  std::vector<std::uint32_t>& next = scratch.position_next;
  layer.clear();
  for (std::uint32_t position = 0; position < map.won.size(); ++position) {
    if (!map.won[position]) continue;
    moves[position] = 0;
    layer.push_back(position);
  }
  for (int count = 1; !layer.empty(); ++count) {
    next.clear();
    for (std::uint32_t here : layer) {
      for (std::uint32_t e = map.first_edge[here]; e < map.first_edge[here + 1]; ++e) {
        const std::uint32_t there = map.edges[e].to;
        if (moves[there] >= 0) continue;
        moves[there] = count;
        next.push_back(there);
      }
    }
    layer.swap(next);
  }
  return moves;
}

// The fewest moves to a win from every (position, piece whose steps are
// free), slot NO_PIECE for none: fewest_piece_moves run backwards from the
// won positions. An edge from q to p is also the step from p to q of the
// edge's piece_after, which becomes its piece_before on q; taken from p with
// that piece free it costs nothing more than q with piece_before free,
// otherwise one move more than q with nothing free.
const std::vector<std::uint16_t>& piece_moves_to_win(const PositionMap& map) {
  std::vector<std::uint16_t>& moves = scratch.piece_moves;
  moves.assign(map.won.size() * PIECE_SLOTS, UNSEEN_MOVES);
  auto moves_at = [&](std::uint32_t position, std::uint8_t piece) -> std::uint16_t& {
    return moves[position * PIECE_SLOTS + piece];
  };
  std::vector<PieceState>& layer = scratch.state_layer;
  std::vector<PieceState>& next = scratch.state_next;
  layer.clear();
  for (std::uint32_t position = 0; position < map.won.size(); ++position) {
    if (!map.won[position]) continue;
    moves_at(position, NO_PIECE) = 0;
    layer.push_back({position, NO_PIECE});
  }
  for (std::uint16_t count = 0; !layer.empty(); ++count) {
    next.clear();
    for (std::size_t i = 0; i < layer.size(); ++i) {
      const PieceState state = layer[i];
      if (moves_at(state.position, state.last_piece) != count) continue;
      for (std::uint32_t e = map.first_edge[state.position]; e < map.first_edge[state.position + 1];
           ++e) {
        const Edge& edge = map.edges[e];
        // With nothing free here, the count holds whichever piece steps here.
        if (state.last_piece != NO_PIECE && edge.piece_before != state.last_piece) continue;
        std::uint16_t& free_step = moves_at(edge.to, edge.piece_after);
        if (count < free_step && count < moves_at(edge.to, NO_PIECE)) {
          free_step = count;
          layer.push_back({edge.to, edge.piece_after});
        }
        std::uint16_t& fresh = moves_at(edge.to, NO_PIECE);
        if (count + 1 < fresh) {
          fresh = static_cast<std::uint16_t>(count + 1);
          next.push_back({edge.to, NO_PIECE});
        }
      }
    }
    layer.swap(next);
  }
  return moves;
}

Solution solution_from_start(const PositionMap& map) {
  Solution solution;
  solution.positions = count_positions(map);
  solution.solvable = std::find(map.won.begin(), map.won.end(), 1) != map.won.end();
  if (solution.solvable) {
    solution.one_cell_moves = fewest_one_cell_moves(map);
    solution.piece_moves = fewest_piece_moves(map);
  }
  return solution;
}

}  // namespace

Solution solve_level(const Board& start) { return solution_from_start(map_positions(start)); }

std::vector<Solution> solve_levels(const std::vector<Board>& starts) {
  std::vector<Solution> solutions(starts.size());
  std::vector<char> answered(starts.size(), 0);
  for (std::size_t first = 0; first < starts.size(); ++first) {
    if (answered[first]) continue;
    const PositionMap& map = map_positions(starts[first]);
    // The starts not yet answered that this walk reached, by their positions.
    std::vector<std::pair<std::size_t, std::uint32_t>> reached;
    for (std::size_t i = first; i < starts.size(); ++i) {
      if (answered[i]) continue;
      if (std::optional<std::uint32_t> position = scratch.index.find(position_keys(starts[i]))) {
        reached.emplace_back(i, *position);
        answered[i] = 1;
      }
    }
    // One start alone stops its searches at the nearest win, as solve_level does.
    if (reached.size() == 1) {
      solutions[first] = solution_from_start(map);
      continue;
    }
    const std::vector<int>& one_cell = one_cell_moves_to_win(map);
    const std::vector<std::uint16_t>& piece = piece_moves_to_win(map);
    for (const auto& [i, position] : reached) {
      Solution& solution = solutions[i];
      solution.positions = count_positions(map);
      solution.solvable = one_cell[position] >= 0;
      if (!solution.solvable) continue;
      solution.one_cell_moves = one_cell[position];
      solution.piece_moves = piece[position * PIECE_SLOTS + NO_PIECE];
    }
  }
  return solutions;
}

std::vector<SolutionStep> solution_steps(const Board& start) {
  const PositionMap& map = map_positions(start);
  auto won = std::find(map.won.begin(), map.won.end(), 1);
  std::vector<SolutionStep> steps;
  if (won == map.won.end()) return steps;
  // Each position was found from the very board of the one before it, so the
  // arrivals read back from the win are steps on the boards of the game.
  for (auto here = static_cast<std::uint32_t>(won - map.won.begin()); here != 0;
       here = map.found_from[here]) {
    const Arrival& arrival = map.arrival[here];
    const CellPos cell = cell_pos(arrival.anchor - cell_offset(arrival.move.step));
    // A soldier's selection names its cell, which the step changed.
    const int moved = arrival.move.selection;
    const int selection = is_soldier_selection(moved) ? soldier_selection(cell) : moved;
    steps.push_back({selection, cell, arrival.move.step.dx, arrival.move.step.dy});
  }
  std::reverse(steps.begin(), steps.end());
  return steps;
}
