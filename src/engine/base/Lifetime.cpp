#include "engine/base/Lifetime.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace engine {
namespace {

constinit std::uint32_t foreverOnly[] = {1};

struct Slots {
  std::vector<std::uint32_t> generations{1};
  std::vector<std::uint32_t> free;
};

// Never destroyed, because static objects may own things too.
Slots& TheSlots() {
  static Slots* slots = new Slots;
  return *slots;
}

// The listed Lifetimes that own something now, by address: the plain members that EndWithin looks for. The
// owners of nodes and components and of a component's routines are not among them, and cost no look-up as
// they come and go.
std::set<const Lifetime*>& Living() {
  static auto* living = new std::set<const Lifetime*>;
  return *living;
}

}  // namespace

constinit std::uint32_t* Owner::generations = foreverOnly;

Lifetime::Lifetime() { Renew(); }

Lifetime::Lifetime(Unlisted) : isListed(false) { Take(); }

void Lifetime::End() {
  if (owner.slot == 0) return;
  Release();
  if (isListed) Living().erase(this);
}

// A living one keeps its place among the living: only its slot changes.
void Lifetime::Renew() {
  const bool wasLiving = owner.slot != 0;
  if (wasLiving) Release();
  Take();
  if (!wasLiving && isListed) Living().insert(this);
}

void Lifetime::Take() {
  Slots& slots = TheSlots();
  if (slots.free.empty()) {
    slots.free.push_back(static_cast<std::uint32_t>(slots.generations.size()));
    slots.generations.push_back(1);
    Owner::generations = slots.generations.data();
  }
  owner = {slots.free.back(), slots.generations[slots.free.back()]};
  slots.free.pop_back();
}

void Lifetime::Release() {
  ++Owner::generations[owner.slot];
  TheSlots().free.push_back(owner.slot);
  owner = {};
}

void Lifetime::EndWithin(const void* object, std::size_t size) {
  const auto end = reinterpret_cast<std::uintptr_t>(object) + size;
  auto& living = Living();
  auto next = living.lower_bound(static_cast<const Lifetime*>(object));
  while (next != living.end() && reinterpret_cast<std::uintptr_t>(*next) < end) {
    const_cast<Lifetime*>(*next)->Release();
    next = living.erase(next);
  }
}

void ThrowEmptyRef(TypeId type) {
  throw Error("Used a {} that is not set, or has been destroyed", type->name);
}

}  // namespace engine
