/*
 * Checks the dense and sparse grids, the small neighbourhood samples they return, and the state
 * machine. The helpers flatten a sample or a traversal into a vector, so that order is compared
 * along with content. The state machine tests use states that log their calls into a shared owner,
 * which turns transitions into one ordered list.
 */
#include "orvalis/framework/core/grid.h"

#include <gmock/gmock.h>

#include <climits>

#include "orvalis/framework/core/fsm.h"

namespace brinnet {
namespace {

using testing::ElementsAre;

std::vector<int> All(const Value3x3<int>& sample) {
  std::vector<int> values;
  for (int i = 0; i < Value3x3<int>::SIZE; ++i) values.push_back(sample[i]);
  return values;
}

std::vector<Vector2Int> Visited(const IGrid2D<int>& grid) {
  std::vector<Vector2Int> visited;
  grid.ForEachIndex([&](Vector2Int p) { visited.push_back(p); });
  return visited;
}

TEST(Grids, ADenseGridSamplesItsNeighboursAndRefusesCellsOutside) {
  Grid2D<int> grid(3, 3);
  // Each cell holds its own coordinates, x in the ones and y in the tens, so a wrong neighbour
  // shows in the value.
  grid.ForEachIndex([&](Vector2Int p) { grid.Set(p, p.x + 10 * p.y); });
  // Samples run from the top row down, and the top row is y + 1. Around (0, 0) that gives 10 and
  // 11 first, then 0 and 1, with -1 for the cells outside.
  EXPECT_THAT(All(grid.Get3x3({0, 0}, -1)), ElementsAre(-1, 10, 11, -1, 0, 1, -1, -1, -1));
  const ValueCross<int> cross = grid.GetCross({2, 2}, -1);
  EXPECT_THAT((std::vector{cross.T, cross.L, cross.C, cross.R, cross.B}), ElementsAre(-1, 21, 22, -1, 12));
  int calls = 0;
  const auto doubled = grid.Get3x3<long>({2, 2}, -1, [&](int v) { return ++calls, 2L * v; });
  // The converter also runs for the five neighbours of the corner that lie outside, on the
  // fallback value.
  EXPECT_EQ(calls, 9);
  EXPECT_EQ(doubled.C, 44);

  const Grid2D<int> before(grid);
  // A check of the linear index alone would let (3, 0) through, since 3 + 0 * 3 is the cell (0,
  // 1). The extreme values would overflow if they were multiplied before being checked.
  for (const Vector2Int outside : {Vector2Int(-1, 0), Vector2Int(3, 0), Vector2Int(0, 3), Vector2Int(2, -1),
                                   Vector2Int(INT_MIN, 1), Vector2Int(1, INT_MAX)}) {
    EXPECT_THROW(grid[outside], IndexOutOfRangeError);
    EXPECT_THROW(grid(outside.x, outside.y) = 9, IndexOutOfRangeError);
    EXPECT_THROW(grid.Set(outside, 9), IndexOutOfRangeError);
    EXPECT_EQ(grid.Get(outside, 7), 7);
  }
  // The refused writes must have left the cells as they were.
  grid.ForEachIndex([&](Vector2Int p) { EXPECT_EQ(grid[p], before[p]) << p.x << "," << p.y; });
  grid(1, 2) = 5;
  const Grid2D<int> copy(grid);
  grid.Set(1, 2, 6);
  EXPECT_EQ(copy(1, 2), 5);
  EXPECT_THROW(Grid2D<int>(-1, 2), Orvalis::ArgumentOutOfRangeError);
  EXPECT_THAT(Visited(Grid2D<int>(0, 4)), ElementsAre());
  EXPECT_THAT(Visited(Grid2D<int>(2, 2)),
              ElementsAre(Vector2Int(0, 0), Vector2Int(1, 0), Vector2Int(0, 1), Vector2Int(1, 1)));

  std::vector<std::pair<Vector2Int, Vector2Int>> offsets;
  // From (0, 0) the offset (-1, 0) leads outside and is skipped without a call.
  const Vector2Int given[] = {{1, 0}, {-1, 0}, {0, 1}};
  Grid2D<int>(2, 2).ForEachOffset(given, {0, 0}, [&](Vector2Int o, Vector2Int p) { offsets.emplace_back(o, p); });
  EXPECT_THAT(offsets, ElementsAre(std::pair(Vector2Int(1, 0), Vector2Int(1, 0)),
                                   std::pair(Vector2Int(0, 1), Vector2Int(0, 1))));

  Grid2D<bool> flags(2, 1);
  // A std::vector<bool> has no bool& to give, so writing through the call operator needs its own
  // check for this type.
  flags(1, 0) = true;
  EXPECT_TRUE(flags.Get(1, 0, false));
}

TEST(Grids, ASparseGridKeepsItsCellsInLinearOrderAndAliasesOutsideWrites) {
  SparseGrid2D<int> grid(4, 4);
  grid.Set({3, 0}, 1);
  grid.Set({0, 1}, 2);
  grid.Set({1, 0}, 3);
  // Order follows x + y * width, here 1, 3 and 4, and not the order of insertion.
  EXPECT_THAT(Visited(grid), ElementsAre(Vector2Int(1, 0), Vector2Int(3, 0), Vector2Int(0, 1)));
  EXPECT_EQ(grid.Get({2, 2}, -1), -1);
  EXPECT_THROW(grid[Vector2Int(2, 2)], Orvalis::KeyNotFoundError);
  EXPECT_EQ(grid.Get3x3({0, 0}, -1).R, 3);

  SparseGrid2D<int> wide(10, 10);
  // Nothing checks the range here: 10 + 0 * 10 is the linear index of (0, 1), so both points name
  // one cell.
  wide.Set({10, 0}, 42);
  EXPECT_EQ(wide.Get({0, 1}, 0), 42);
  wide.Set({0x7FFFFFFF, 0x7FFFFFFF}, 1);  // Wraps without overflowing.
  const SparseGrid2D<int> copy(wide);
  wide.Set({0, 1}, 7);
  EXPECT_EQ(copy[Vector2Int(0, 1)], 42);

  // Writing while iterating is refused even for a cell that already exists.
  EXPECT_THROW(grid.ForEachIndex([&](Vector2Int p) { grid.Set(p, 0); }), Orvalis::InvalidOperationError);
  std::vector<int> values;
  for (const auto& [point, value] : copy) values.push_back(value);
  // The wrapped index is 11 * (2^31 - 1) modulo 2^32, which is 2147483637, so its value comes
  // after the one at index 10.
  EXPECT_THAT(values, ElementsAre(42, 1));
}

TEST(Grids, SamplesRefuseIndexesPastTheirFields) {
  Value3x3<int> square;
  ValueCross<int> cross;
  square[8] = 1;
  EXPECT_EQ(square.BR, 1);
  EXPECT_THROW(square[9], Orvalis::ArgumentOutOfRangeError);
  EXPECT_THROW(cross[5], Orvalis::ArgumentOutOfRangeError);
  EXPECT_THROW(cross[-1], Orvalis::ArgumentOutOfRangeError);
}

struct Owner {
  std::vector<std::string> calls;
};

// A state that logs its calls and returns whatever successor the test has put in it. It leaves
// name() alone, so the base version throws.
struct Named : FSM<Owner>::State {
  explicit Named(std::string label) : label_(std::move(label)) {}
  std::shared_ptr<State> Enter(Owner& self) override {
    self.calls.push_back(label_ + ".Enter");
    // The successor is given once only, so entering this state again does not redirect again.
    return std::exchange(onEnter, nullptr);
  }
  std::shared_ptr<State> Update(Owner& self) override {
    self.calls.push_back(label_ + ".Update");
    return onUpdate;
  }
  void Exit(Owner& self) override { self.calls.push_back(label_ + ".Exit"); }

  std::shared_ptr<State> onEnter, onUpdate;
  std::string label_;
};

TEST(StateMachine, ExitsThenEntersAndFollowsWhatEnterGives) {
  Owner owner;
  FSM<Owner> machine;
  const auto a = std::make_shared<Named>("A"), b = std::make_shared<Named>("B"), c = std::make_shared<Named>("C");
  machine.Run(owner, a);
  // B hands over to C from within its own Enter, so B is exited before C is entered.
  b->onEnter = c;
  machine.ChangeState(owner, b);
  EXPECT_THAT(owner.calls, ElementsAre("A.Enter", "A.Exit", "B.Enter", "B.Exit", "C.Enter"));
  EXPECT_EQ(machine.runningState(), c);

  owner.calls.clear();
  machine.Update(owner);
  c->onUpdate = c;
  machine.Update(owner);
  // A null state does not empty the machine: C is still the running state after both calls.
  machine.ChangeState(owner, nullptr);
  machine.Run(owner, nullptr);
  EXPECT_THAT(owner.calls, ElementsAre("C.Update", "C.Update", "C.Exit", "C.Enter"));
  EXPECT_EQ(machine.runningState(), c);
  // C holds a shared pointer to itself here, and the cycle would keep it alive for good.
  c->onUpdate = nullptr;

  owner.calls.clear();
  machine.Stop();
  // A stopped machine has no state to update, so this logs nothing.
  machine.Update(owner);
  machine.Run(owner, a);
  EXPECT_THAT(owner.calls, ElementsAre("A.Enter")) << "a stop skips Exit";
  EXPECT_THROW(a->name(), Orvalis::Error);
}

}  // namespace
}  // namespace brinnet
