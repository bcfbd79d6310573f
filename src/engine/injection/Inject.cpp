/*
 * Connects Inject members with a container. While an object is constructed, its members add
 * themselves to the list in collecting; Resolve later looks each one up on behalf of the object's
 * class. A member outside that path asks the current container when first used.
 */
#include "engine/injection/Inject.h"

#include "engine/injection/Container.h"

namespace engine::detail {
namespace {

Dependencies* collecting = nullptr;

std::string Complaint(TypeId type, std::string_view name, TypeId consumer) {
  return fmt::format("Nothing is bound for {}{}, which {} asks for", type->name,
                     name.empty() ? "" : fmt::format(" named \"{}\"", name),
                     consumer ? consumer->name : "some code");
}

}  // namespace

Dependency::Dependency(TypeId type, std::string_view name, Need need) : type(type), name(name), need(need) {
  if (collecting) collecting->members.push_back(this);
}

void Dependency::Resolve(Container& from, TypeId askedBy) {
  container = &from;
  consumer = askedBy;
  if (!FindLate() && need == Need::Required) from.missing.push_back(Complaint(type, name, consumer));
}

void* Dependency::FindLate() const {
  const Ref<Container> source = container ? container : Container::Current();
  if (!source) return nullptr;
  others = source->Lookup(type, name, consumer, need == Need::All);
  first = others.empty() ? Resolved() : others.front();
  return first.owner.IsAlive() ? first.pointer : nullptr;
}

void* Dependency::Require() const {
  // A pointer here means the object was found once and has since gone; otherwise the last lookup
  // gave nothing.
  if (first.pointer) ThrowEmptyRef(type);
  throw Error("{}", Complaint(type, name, consumer));
}

std::vector<void*> Dependency::FindAll() const {
  Find();
  std::vector<void*> all;
  for (const Resolved& one : others) {
    if (one.owner.IsAlive()) all.push_back(one.pointer);
  }
  return all;
}

// Saving the outer list lets constructions nest.
Dependencies::Collector::Collector(Dependencies& target) : outer(std::exchange(collecting, &target)) {}

Dependencies::Collector::~Collector() { collecting = outer; }

// The constructor may have made other objects with Inject members. They look after themselves.
void Dependencies::KeepWithin(const void* object, std::size_t size, TypeId type) {
  consumer = type;
  std::erase_if(members, [&](const Dependency* member) {
    // Unsigned subtraction checks both ends at once: with an object at 1000 of size 64, a member
    // at 1040 gives 40 and stays, 1064 gives 64 and goes, and 992 wraps to a huge number and goes.
    return reinterpret_cast<std::uintptr_t>(member) - reinterpret_cast<std::uintptr_t>(object) >= size;
  });
}

void Dependencies::Resolve(Container& container) {
  // The list is emptied first, so a repeated call does nothing.
  for (Dependency* member : std::exchange(members, {})) member->Resolve(container, consumer);
}

}  // namespace engine::detail
