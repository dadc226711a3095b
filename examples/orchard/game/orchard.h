#pragma once

#include <memory>

#include "basket.h"
#include "orvalis/base/async/task.h"
#include "orvalis/framework/assets/asset_reference_pool.h"
#include "orvalis/framework/core/fsm.h"
#include "orvalis/framework/core/grid.h"
#include "orvalis/framework/core/prob_table.h"
#include "orvalis/framework/core/pseudo_random.h"
#include "orvalis/platform/ui/graphics/image.h"

namespace orchard {

/// A day in the orchard. The player signs in and reads the news and the mail, whose saplings are planted in the bare
/// ground; then the picker walks from tree to tree, picks each fruit that chance gives, and drops it into the basket.
/// The day ends, and with it the game, once the last fruit has landed.
class Orchard final : public Orvalis::Component {
 private:
  using Pool = brinnet::AssetManagement::Pooling::AssetReferencePool<Orvalis::ui::Image>;
  using Picker = brinnet::FSM<Orchard>;
  struct Walking;
  struct Picking;
  struct Resting;

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  static Orvalis::Task<> BeginTheDay(Orvalis::Handle<Orchard> self);
  void Plant(int saplings);
  void PickOne();
  Orvalis::Routine Drop(Orvalis::Handle<Orvalis::ui::Image> fruit, std::string kind);
  void EndTheDay();
  /// Where a cell's tree stands on the screen.
  Orvalis::Vector2 TreeAt(Orvalis::Vector2Int cell) const;

  Orvalis::assets::AssetReference fruit_;
  Orvalis::Handle<Basket> basket_;
  Orvalis::Handle<Orvalis::ui::Image> picker_;
  Orvalis::Handle<Orvalis::ui::Text> status_;

 public:
  static constexpr auto kFields =
      std::tuple{Orvalis::json::Field("fruit", &Orchard::fruit_), Orvalis::json::Field("basket", &Orchard::basket_),
                 Orvalis::json::Field("picker", &Orchard::picker_), Orvalis::json::Field("status", &Orchard::status_)};

 private:
  /// The fruit still on each tree; a cell without a tree holds kBare.
  brinnet::Grid2D<int> trees_{4, 3};
  const brinnet::ProbTable<std::string> chances_{{{"apple", 6}, {"pear", 3}, {"plum", 2}, {"golden apple", 1}}};
  Picker brain_;
  Orvalis::Vector2Int at_{};
  int planted_ = 0;
  int falling_ = 0;
  std::shared_ptr<Pool> pool_;
  Orvalis::Handle<brinnet::PseudoRandom> random_;
};

}  // namespace orchard
