/*
 * Keeps, for each object, the set of ids that refer to it and an optional value. An entry exists
 * exactly while its set holds an id: adding a reference creates it, and removing the last erases
 * it together with its value. As these are sets, an id added twice is gone after one removal.
 */
#pragma once

#include <map>
#include <optional>
#include <set>

namespace quimbrell {

// Which ids refer to each object, and a value that lasts for as long as any does.
template <class Object, class Id, class Data>
class ReferenceCounter {
 public:
  void AddReferences(const Object& object, const Id& id) { entries[object].ids.insert(id); }

  bool RemoveReference(const Object& object, const Id& id) {
    const auto entry = entries.find(object);
    if (entry == entries.end() || entry->second.ids.erase(id) == 0) return false;
    if (entry->second.ids.empty()) entries.erase(entry);
    return true;
  }

  bool HaveReferences(const Object& object) const { return entries.contains(object); }

  bool AddData(const Object& object, Data data) {
    // Checked first because the indexing below would create an entry without ids.
    if (!HaveReferences(object)) return false;
    entries[object].data = std::move(data);
    return true;
  }

  std::optional<Data> GetData(const Object& object) const {
    return HaveReferences(object) ? entries.at(object).data : std::nullopt;
  }

  bool RemoveData(const Object& object) {
    // Tells whether there was a value to remove; the references stay.
    return HaveReferences(object) && std::exchange(entries[object].data, std::nullopt).has_value();
  }

 private:
  struct Entry {
    std::set<Id> ids;
    std::optional<Data> data;
  };

  std::map<Object, Entry> entries;
};

}  // namespace quimbrell
