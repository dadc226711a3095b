#include "orchard.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

#include "online.h"
#include "orvalis/base/async/runtime.h"
#include "orvalis/framework/lerp_helper.h"
#include "orvalis/framework/messenger.h"
#include "orvalis/platform/scene/engine.h"
#include "orvalis/platform/ui/graphics/text.h"

#ifndef ORCHARD_EDITION
#error "The build names the edition of the game logic: packaged or patched."
#endif

namespace orchard {
namespace {

using namespace Orvalis;
using brinnet::AssetManagement::AssetManager;
using brinnet::AssetManagement::Pooling::PoolObject;

constexpr int kBare = -1;
/// The same orchard on every run.
constexpr std::uint32_t kSeed = 1887;
/// How long the picker takes to cross a cell, and to pick a fruit.
constexpr int kFramesPerCell = 4;
constexpr int kFramesPerFruit = 5;
constexpr float kFallSeconds = 0.4f;
constexpr Vector2 kBasket{640, 60};

ui::Color ColourOf(const std::string& fruit) {
  if (fruit == "golden apple") return ui::Color::FromRgb(0xF2C230);
  if (fruit == "pear") return ui::Color::FromRgb(0xB5D33D);
  return fruit == "plum" ? ui::Color::FromRgb(0x7A3B8F) : ui::Color::FromRgb(0xD8342C);
}

/// What the day brings is told on the console, and the latest of it on the screen.
void Say(const Handle<ui::Text>& status, const std::string& line) {
  std::puts(line.c_str());
  std::fflush(stdout);
  if (status) status->SetText(line);
}

}  // namespace

/// Goes to the nearest tree that has fruit left, or home when none has.
struct Orchard::Walking : Picker::State {
  std::shared_ptr<State> Enter(Orchard& orchard) override;
  std::shared_ptr<State> Update(Orchard& orchard) override;
  int frames = 0;
};

/// Picks the tree bare, one fruit at a time.
struct Orchard::Picking : Picker::State {
  std::shared_ptr<State> Update(Orchard& orchard) override;
  int frames = kFramesPerFruit;
};

/// Waits for the last fruit to land, then ends the day.
struct Orchard::Resting : Picker::State {
  std::shared_ptr<State> Update(Orchard& orchard) override;
};

std::shared_ptr<Orchard::Picker::State> Orchard::Walking::Enter(Orchard& orchard) {
  const auto distance = [from = orchard.at_](Vector2Int cell) {
    return std::abs(cell.x - from.x) + std::abs(cell.y - from.y);
  };
  std::optional<Vector2Int> nearest;
  orchard.trees_.ForEachIndex([&](Vector2Int cell) {
    if (orchard.trees_(cell.x, cell.y) > 0 && (!nearest || distance(cell) < distance(*nearest))) nearest = cell;
  });
  if (!nearest) return std::make_shared<Resting>();
  frames = distance(*nearest) * kFramesPerCell;
  orchard.at_ = *nearest;
  return nullptr;
}

std::shared_ptr<Orchard::Picker::State> Orchard::Walking::Update(Orchard& orchard) {
  if (--frames > 0) return nullptr;
  if (orchard.picker_) orchard.picker_->GetTransform().SetPosition({orchard.TreeAt(orchard.at_), 0});
  return std::make_shared<Picking>();
}

std::shared_ptr<Orchard::Picker::State> Orchard::Picking::Update(Orchard& orchard) {
  if (--frames > 0 || !orchard.pool_->isReady()) return nullptr;
  frames = kFramesPerFruit;
  orchard.PickOne();
  return orchard.trees_(orchard.at_.x, orchard.at_.y) > 0 ? nullptr : std::make_shared<Walking>();
}

std::shared_ptr<Orchard::Picker::State> Orchard::Resting::Update(Orchard& orchard) {
  if (orchard.falling_ > 0) return nullptr;
  orchard.brain_.Stop();
  orchard.EndTheDay();
  return nullptr;
}

void Orchard::OnStart() {
  random_ = Object().AddComponent<brinnet::PseudoRandom>();
  random_->srand(kSeed);
  // Each fruit in the air is one of the pool's; a few more than can fall at once, so that taking never waits.
  const int aloft = static_cast<int>(kFallSeconds * 60 / kFramesPerFruit) + 2;
  pool_ = Pool::GetOrCreate(fruit_, aloft + Pool::MinimumCapacityDefault, Handle<SceneObject>(Object()), {});
  if (!pool_) {
    Runtime::Current().ReportError(std::make_exception_ptr(Error("The fruit's key has a pool of another kind.")));
    return;
  }
  BeginTheDay(Handle<Orchard>(this)).Forget();
}

void Orchard::OnUpdate() { brain_.Update(*this); }

void Orchard::OnDestroy() {
  if (pool_ && !pool_->disposed()) AssetManager::Unload(fruit_);
}

Task<> Orchard::BeginTheDay(Handle<Orchard> self) {
  const Handle<ui::Text> status = self->status_;
  const std::string player = co_await SignInAsGuest();
  Say(status, fmt::format("The {} game logic runs, and guest {} is signed in.", ORCHARD_EDITION, player));
  const std::vector<std::string> news = co_await ReadTheNews();
  Say(status, news.empty() ? "No news today."
                           : fmt::format("News: {} announcements, the first \"{}\".", news.size(), news.front()));
  const Mail mail = co_await ReadTheMail();
  Say(status, fmt::format("Mail: {} letter{}, with {} saplings.", mail.Titles.size(),
                          mail.Titles.size() == 1 ? "" : "s", mail.Saplings));
  if (self) self->Plant(mail.Saplings);
}

void Orchard::Plant(int saplings) {
  // Two cells in three have a tree, and each sapling takes one of those that are bare.
  trees_.ForEachIndex([&](Vector2Int cell) {
    const bool tree = random_->rand() % 3 != 0 || saplings-- > 0;
    trees_.Set(cell, tree ? static_cast<int>(random_->rand() % 4) + 1 : kBare);
    planted_ += tree;
  });
  brain_.Run(*this, std::make_shared<Walking>());
}

void Orchard::PickOne() {
  --trees_(at_.x, at_.y);
  const std::string kind = chances_.GetByProb(static_cast<float>(random_->rand()) / 32767);
  const Handle<ui::Image> fruit = pool_->TakeSync({TreeAt(at_), 0}, kNoRotation, {});
  if (!fruit) return;  // The pool has said why.
  fruit->SetColor(ColourOf(kind));
  ++falling_;
  StartRoutine(Drop(fruit, kind));
}

Routine Orchard::Drop(Handle<ui::Image> fruit, std::string kind) {
  co_await LerpHelper::LerpPositionVec2(&fruit->GetTransform(), kBasket, kFallSeconds);
  fruit->Object().GetComponent<PoolObject>()->ReturnToPool();
  --falling_;
  // The basket hears of it through the messenger, as anything else that counts the harvest would.
  brinnet::Messenger<std::string>::Broadcast(brinnet::MessageDef::MSG_LootView_Pick, kind);
}

void Orchard::EndTheDay() {
  Say(status_, fmt::format("The harvest of {} trees: {}.", planted_, basket_ ? basket_->Tally() : "no basket"));
  Engine::Current().RequestQuit();
}

Vector2 Orchard::TreeAt(Vector2Int cell) const {
  return {280 + 240 * static_cast<float>(cell.x), 260 + 140 * static_cast<float>(cell.y)};
}

}  // namespace orchard
