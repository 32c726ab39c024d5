#include "tools/levelcheck/solver.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "puzzle/moves.h"
#include "puzzle/pieces.h"
#include "tools/levelcheck/position_index.h"
#include "tools/levelcheck/position_steps.h"

// The search first walks every position reachable from the start, one
// one-cell step at a time, on the positions' keys, and keeps the steps
// between them; both counts of moves are then read from that map without
// moving a piece again. A position and its mirror image are as far from a
// win, so the walk takes them as one. Every step can be taken back, so the
// map leads from each position to its neighbours both ways: searched
// backwards from the won positions, it gives the counts of every start it
// holds at once.

namespace {

// How the walk first came to a position: the moved piece's top-left
// interior cell before the step, and the step.
struct Arrival {
  std::uint8_t anchor;
  std::uint8_t direction;  // an index into ALL_STEPS
};

// A piece by its anchor's interior cell number, 0 to 19, and a slot for no
// piece at all.
constexpr std::uint8_t NO_PIECE = INTERIOR_CELLS;
constexpr int PIECE_SLOTS = INTERIOR_CELLS + 1;

// A step between two positions: the one it leads to, and the moved piece
// before it and after it, each on the board of its own position.
struct Edge {
  std::uint32_t to;
  std::uint8_t piece_before;
  std::uint8_t piece_after;
};

// Every position reachable from the start, a position and its mirror image
// as one, numbered in the order a breadth-first walk finds them; each is
// walked from the key it was first found as.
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
  std::vector<PositionKey> keys;  // plain, as first found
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
  KeySteps steps;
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
  map.keys.clear();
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
  map.keys.push_back(keys.plain);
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
  add_position(map, start_keys, 0, reports_win(start_keys.plain), {0, 0}, 0);

  // The walk takes the positions in the order it numbers them: breadth-first.
  KeySteps& steps = scratch.steps;
  for (std::uint32_t here = 0; here < map.keys.size(); ++here) {
    map.first_edge.push_back(static_cast<std::uint32_t>(map.edges.size()));
    // The step back to where this position was found needs no look-up.
    const PositionKey came_from = here == 0 ? 0 : map.keys[map.found_from[here]];
    steps_from(map.keys[here], steps);
    for (const KeyStep& step : steps) {
      if (step.after == came_from) {
        map.edges.push_back({map.found_from[here], step.anchor_before, step.anchor_after});
        continue;
      }
      PositionKeys keys = position_keys(step.after);
      PositionIndex::Entry entry =
          index.find_or_add(keys, static_cast<std::uint32_t>(map.won.size()));
      map.mirror_images_reached = map.mirror_images_reached || entry.mirrored;
      std::uint8_t anchor_there =
          entry.mirrored ? mirrored_anchor(step.after, step.anchor_after) : step.anchor_after;
      map.edges.push_back({entry.number, step.anchor_before, anchor_there});
      if (entry.added) {
        add_position(map, keys, map.one_cell_moves[here] + 1, reports_win(step.after),
                     {step.anchor_before, step.direction}, here);
      }
    }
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
  std::vector<Arrival> arrivals;
  for (auto here = static_cast<std::uint32_t>(won - map.won.begin()); here != 0;
       here = map.found_from[here]) {
    arrivals.push_back(map.arrival[here]);
  }
  // Each position was found from the very key of the one before it, so the
  // arrivals played from the start move the pieces they name on the board.
  Board board = start;
  for (auto arrival = arrivals.rbegin(); arrival != arrivals.rend(); ++arrival) {
    const CellPos cell = interior_cell(arrival->anchor);
    const Step step = ALL_STEPS[arrival->direction];
    int selection = selection_at(board, cell);
    steps.push_back({selection, cell, step.dx, step.dy});
    move_piece_on(board, selection, step);
  }
  return steps;
}
