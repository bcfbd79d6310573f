/*
 * Turns the text of an enum's declaration into a table of names and values, then searches it in
 * declaration order, so the first entry wins where two share a value. The names are views into
 * that text, which must outlive the table.
 */
#include "engine/base/Enum.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace engine {

EnumTable::EnumTable(std::string_view declaration) {
  for (const std::string_view item : Split(declaration, ",")) {
    const auto sides = Split(item, "=");
    std::optional<int> value;
    if (sides.size() == 1) {
      // Counts on from the entry before, as the language does: "Invalid, Coin = 4, Star" gives 0,
      // 4 and 5.
      value = entries.empty() ? 0 : entries.back().value + 1;
    } else if (const Entry* earlier = Find(sides[1])) {
      value = earlier->value;
    } else {
      value = ParseNumber<int>(sides[1]);
    }
    if (!value) throw Error("\"{}\": the value must be a decimal number or an earlier name", item);
    entries.push_back({sides[0], *value});
  }
}

const EnumTable::Entry* EnumTable::Find(int value) const {
  const auto found = std::ranges::find(entries, value, &Entry::value);
  return found == entries.end() ? nullptr : &*found;
}

const EnumTable::Entry* EnumTable::Find(std::string_view name) const {
  auto found = std::ranges::find(entries, name, &Entry::name);
  // An exact match wins over a loose one, and a name with a leading hyphen gets no loose match.
  if (found == entries.end() && !name.starts_with('-')) {
    const std::string joined = ReplaceAll(std::string(name), "-", "");
    found = std::ranges::find_if(entries, [&](const Entry& e) { return EqualsIgnoringCase(e.name, joined); });
  }
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace engine
