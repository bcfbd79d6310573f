/*
 * Maps the food records to their catalogue fields and indexes them by Id after loading.
 */
#include "characters/food/FoodInfo.h"

namespace quimbrell {

ENGINE_ASSET(FoodInfoCollection);

void FoodInfo::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("Description", Description);
  a("Title", Title);
  a("Tips", Tips);
  a("Thumbnail", Thumbnail);
  a("Order", Order);
  a("Weight", Weight);
}

void FoodInfoCollection::Fields(engine::Archive& a) { a("Food", Foods); }

void FoodInfoCollection::OnLoaded() {
  // The map points into Foods, which must not be resized or reordered afterwards.
  FoodCacheDictionary.clear();
  for (FoodInfo& food : Foods) FoodCacheDictionary[food.Id] = &food;
}

}  // namespace quimbrell
