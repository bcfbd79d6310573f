#pragma once

#include <vector>

#include "data/sections/NimbDataConstants.h"

namespace NimbCore {

// Some of one player's saved sections, by keyword.
class NimbUserData {
 public:
  using Section = std::shared_ptr<quimbrell::SerializableData>;

  // With a default record for each keyword; null for one that names no section.
  explicit NimbUserData(const std::vector<std::string>& keywords = {}) {
    for (const std::string& keyword : keywords)
      SetUserData(keyword, quimbrell::NimbDataConstants::Create(keyword));
  }

  bool HasUserData(const std::string& keyword) const { return userDataDict.contains(keyword); }
  const Section& GetUserData(const std::string& keyword) const { return userDataDict.at(keyword); }
  // Null when it is absent.
  template <class T>
  std::shared_ptr<T> GetUserData() const {
    return HasUserData(T::keyword) ? std::dynamic_pointer_cast<T>(GetUserData(T::keyword)) : nullptr;
  }
  void SetUserData(const std::string& keyword, Section section) {
    userDataDict[keyword] = std::move(section);
  }
  const quimbrell::SectionMap& GetUserAllData() const { return userDataDict; }

 private:
  quimbrell::SectionMap userDataDict;
};

}  // namespace NimbCore
