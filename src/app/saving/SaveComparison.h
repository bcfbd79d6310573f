#pragma once

#include "data/logs/ILogger.h"
#include "data/sections/SerializableData.h"

namespace quimbrell {

// Null when the save has no such section.
template <class Section>
const Section* FindSection(const SectionMap& save) {
  const auto found = save.find(Section::keyword);
  return found == save.end() ? nullptr : dynamic_cast<const Section*>(found->second.get());
}

struct DataConflictController {
  // Whether the cloud save is ahead in the level, the area or the episode, each taken on its own.
  bool HasConflict(const SectionMap& currentData, const SectionMap& cloudData) const;
};

struct DataLogGenerator {
  // Sets the two copies of a section side by side, for the log. Either may be null. Most sections give
  // nothing.
  LogExtra GetLogExtra(std::string_view keyword, const SerializableData* currentData,
                       const SerializableData* cloudData) const;
};

}  // namespace quimbrell
