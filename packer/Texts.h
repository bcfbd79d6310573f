#pragma once

#include "packer/Item.h"
#include "packer/SourceFile.h"

namespace packer {

// The texts of all features, gathered into one full and one partial table a language.
class Texts {
 public:
  void Add(const SourceFile& file);

  bool Has(const std::string& key) const { return texts.contains(key); }
  Items Tables() const;

 private:
  static constexpr std::array Languages = {"en", "zh"};

  struct Text {
    std::array<std::string, Languages.size()> values;
    bool isPartial = false;
    std::string place;
  };

  Item Table(size_t language, bool partial) const;

  tsl::ordered_map<std::string, Text> texts;
};

}  // namespace packer
