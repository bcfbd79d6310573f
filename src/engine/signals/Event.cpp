/*
 * Keeps an event's subscribers in a shared list and calls them in order. Unsubscribing blanks an
 * entry's owner, firing skips entries without a living one, and Sweep erases them once no round is
 * running.
 */
#include "engine/signals/Event.h"

#include <list>

#include "engine/base/Log.h"

namespace engine::detail {

// Entries are only marked while the event fires, and swept out afterwards, so a running handler stays put.
struct Subscribers::List {
  struct Entry {
    Owner owner;
    Handler handler;
  };

  // Marks a round while it runs and holds the list, which so outlives an event destroyed by its
  // own handler. With a nested round the depth goes 1, 2, 1, 0, and only 0 lets Sweep erase.
  struct Firing {
    explicit Firing(std::shared_ptr<List> fired) : list(std::move(fired)) { ++list->depth; }
    ~Firing() {
      --list->depth;
      list->Sweep();
    }
    std::shared_ptr<List> list;
  };

  void Sweep() {
    if (depth == 0) entries.remove_if([](const Entry& entry) { return !entry.owner.IsAlive(); });
  }

  std::list<Entry> entries;
  int depth = 0;
};

void Subscribers::Add(Owner owner, Handler handler) {
  if (!list) list = std::make_shared<List>();
  list->Sweep();
  list->entries.push_back({owner, std::move(handler)});
}

void Subscribers::Unsubscribe(Owner owner) {
  if (!list) return;
  for (List::Entry& entry : list->entries) {
    if (entry.owner == owner) entry.owner = {};
  }
}

void Subscribers::Clear() {
  if (!list) return;
  for (List::Entry& entry : list->entries) entry.owner = {};
}

bool Subscribers::HasSubscribers() const {
  return list && std::ranges::any_of(list->entries, [](const List::Entry& e) { return e.owner.IsAlive(); });
}

void Subscribers::Call(void* arguments, bool protect) const {
  if (!list) return;
  const List::Firing firing(list);
  auto entry = firing.list->entries.begin();
  // The count is taken before the first call, so entries that handlers append stay out of this
  // round.
  for (auto left = firing.list->entries.size(); left > 0; --left, ++entry) {
    if (!entry->owner.IsAlive()) continue;
    if (protect) {
      Protect([&] { entry->handler(arguments); });
    } else {
      entry->handler(arguments);
    }
  }
}

}  // namespace engine::detail
