#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

namespace Core::Model {
struct Package;
}  // namespace Core::Model

namespace quimbrell {

class AdsManager;
class LocalizedLabelUI;
class SoundManager;
struct ExchangeData;

// What the bank reads of a package's own data; other keys are left to those that read them.
struct BankPackageAppData {
  void Fields(engine::Archive& a);

  bool BestPrice = false;
  bool MostPopular = false;
  std::string SpriteName;  // in the atlas "Atlases/BankPackageIcons"
  std::string Title;       // a text key
};

// One line of a package's contents.
class BankPackageItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const ExchangeData& exchange);

 private:
  engine::Ref<engine::Image> ItemImage;
  engine::Ref<engine::Label> ItemAmount;
  engine::Ref<LocalizedLabelUI> UnlimitedLifeLocalizedLabelUi;
};

// A package of coins, and the video button that grants it.
class BankPackageBase : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // A package that could not be granted whole is hidden.
  virtual void Init(const Core::Model::Package& package);

 private:
  void InitAppData(const Core::Model::Package& package);

  engine::Inject<AdsManager> adsManager;
  engine::Inject<SoundManager> soundManager;

  engine::Ref<engine::Button> AdButton;
  engine::Ref<engine::Label> CoinAmountLabel;
  engine::Ref<engine::Node> IconContainer;
};

// One that also has a name, and items besides its coins.
class BankSpecialPackage : public BankPackageBase {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const Core::Model::Package& package) override;

 private:
  engine::Ref<LocalizedLabelUI> NameLabel;
  std::vector<engine::Ref<BankPackageItem>> PackageItems;
};

}  // namespace quimbrell
