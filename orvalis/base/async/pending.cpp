#include "orvalis/base/async/pending.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Orvalis::detail {
namespace {

// Not a slot, since a task may be released after its runtime. Every runtime leaves the list empty.
constinit std::mutex listMutex;
constinit Pending* newest = nullptr;

}  // namespace

Pending::~Pending() {
  if (!everTracked_) return;
  const std::scoped_lock lock(listMutex);
  Unlink();
}

void Pending::Track() {
  everTracked_ = true;
  const std::scoped_lock lock(listMutex);
  if (link_) return;
  next_ = std::exchange(newest, this);
  link_ = &newest;
  if (next_) next_->link_ = &next_;
}

void Pending::Unlink() {
  if (!link_) return;
  if (next_) next_->link_ = link_;
  *std::exchange(link_, nullptr) = std::exchange(next_, nullptr);
}

bool Pending::AbandonAll() {
  std::vector<std::shared_ptr<Pending>> all;
  for (const std::scoped_lock lock(listMutex); newest; newest->Unlink()) {
    if (auto alive = newest->weak_from_this().lock()) all.push_back(std::move(alive));
  }
  for (const auto& pending : all) pending->Abandon();
  return !all.empty();
}

}  // namespace Orvalis::detail
