#pragma once

#include <filesystem>
#include <functional>

#include "packer/Item.h"

namespace packer {

// Keeps what is slow to make, under a hash of all that it is made from. Several packers may share the folder.
class Cache {
 public:
  explicit Cache(std::filesystem::path folder) : folder(std::move(folder)) {}

  static std::filesystem::path DefaultFolder();

  // The items come back without their source and place, which may differ for the same ingredients.
  Items Get(std::initializer_list<std::string_view> ingredients, const std::function<Items()>& make) const;

 private:
  std::filesystem::path folder;
};

}  // namespace packer
