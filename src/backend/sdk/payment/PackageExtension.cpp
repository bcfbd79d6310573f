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
  if (package.appData.value_or("").empty()) return {};
  return quimbrell::JsonSupport::LoadFromString<PackageAppData>(*package.appData);
}

}  // namespace NimbCore
