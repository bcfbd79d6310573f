#pragma once

#include "backend/api/model/PaymentRecords.h"
#include "economy/ExchangeData.h"

namespace NimbCore {

// How a package is shown, and to whom.
struct PackageAppData {
  void Fields(engine::Archive& a);

  std::string Title;
  bool BestPrice = false;
  bool MostPopular = false;
  std::string BuyCountKey;
  std::optional<int> BuyLimit;
  bool IsSale = false;
  std::string SpriteName;
  std::string BackgroundColor;
  bool Highlighted = false;
  bool AfterStarterPack = false;
  std::vector<std::string> TestGroups;  // empty for everybody
};

struct PackageExtension {
  // Defaults when the package has none; throws RecordError when it is malformed.
  static PackageAppData GetAppData(const Core::Model::Package& package);

  static quimbrell::UnlimitedType UnlimitedTypeOf(std::string_view assetCode);  // Invalid for an unknown code
  static int WholeAmount(std::optional<double> amount);                         // cut towards zero
};

}  // namespace NimbCore
