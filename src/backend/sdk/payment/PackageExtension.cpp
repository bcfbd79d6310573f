/*
 * Reads the display data a package carries and maps its asset codes and amounts to the game's own
 * types. The helpers keep no state, so they can be called in any order.
 */
#include "backend/sdk/payment/PackageExtension.h"

#include "data/store/JsonSupport.h"

namespace NimbCore {

void PackageAppData::Fields(engine::Archive& a) {
  a("Title", Title);
  a("BestPrice", BestPrice);
  a("MostPopular", MostPopular);
  a("BuyCountKey", BuyCountKey);
  a("BuyLimit", BuyLimit);
  a("IsSale", IsSale);
  a("SpriteName", SpriteName);
  a("BackgroundColor", BackgroundColor);
  a("Highlighted", Highlighted);
  a("AfterStarterPack", AfterStarterPack);
  a("TestGroups", TestGroups);
}

PackageAppData PackageExtension::GetAppData(const Core::Model::Package& package) {
  // A missing text and an empty one both give the defaults, so the parser is only run on text that
  // has something in it.
  if (package.appData.value_or("").empty()) return {};
  return quimbrell::JsonSupport::LoadFromString<PackageAppData>(*package.appData);
}

quimbrell::UnlimitedType PackageExtension::UnlimitedTypeOf(std::string_view assetCode) {
  using quimbrell::UnlimitedType;
  if (assetCode == "life") return UnlimitedType::Life;
  if (assetCode == "rainbow") return UnlimitedType::Rainbow;
  if (assetCode == "bombAndFirework") return UnlimitedType::BombAndFirework;
  return assetCode == "doublePlanes" ? UnlimitedType::DoublePlanes : UnlimitedType::Invalid;
}

int PackageExtension::WholeAmount(std::optional<double> amount) {
  // The clamp comes before the cast, because casting a double outside the range of int is
  // undefined. No amount gives 0, 2.9 gives 2, -2.9 gives -2 and 5e9 gives 1000000000.
  constexpr double limit = 1e9;
  return static_cast<int>(std::clamp(amount.value_or(0), -limit, limit));
}

}  // namespace NimbCore
