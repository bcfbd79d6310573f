#pragma once

#include <memory>
#include <vector>

#include "core/popups/BasePopup.h"
#include "economy/ExchangeData.h"
#include "engine/content/Template.h"

namespace engine {
class Dropdown;
class Image;
class InputField;
}  // namespace engine
namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class MessageManager;
class NewspaperManager;

using RewardKinds = std::shared_ptr<const std::vector<ExchangeData>>;

// One reward of a support message: its kind from the popup's list, and an amount.
class SupportMessageRewardItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(RewardKinds kinds);

  // The first kind of the same type and sub-type, with the value as decimal text.
  void SetReward(const ExchangeData& reward);
  // Throws when the value is not a whole number.
  ExchangeData GetReward() const;
  bool IsValid() const;

  engine::Ref<engine::Dropdown> RewardTypeDropdown;
  engine::Ref<engine::InputField> Value;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Button> CancelButton;

 private:
  void OnStart() override;
  void ShowIcon();

  RewardKinds kinds;
};

// For staff: sends each listed player a support newspaper that carries the rewards composed here.
class SupportMessagePopup : public BasePopup {
 public:
  static constexpr std::size_t MaximumAreaChildren = 6;  // the rows and the add button
  static constexpr std::size_t PlayerIdLength = 10;      // the digits before the dot

  void Fields(engine::Archive& a) override;

  void AddReward(const ExchangeData& reward);
  void ApplyPreset(const std::vector<ExchangeData>& rewards);
  bool IsValid();
  // The ids typed, without white space, split at commas.
  static std::vector<std::string> SplitIds(const std::string& text);
  static std::string WithoutWhiteSpace(const std::string& text);

  std::shared_ptr<engine::Template> SupportRewardItemTemplate;
  engine::Ref<engine::InputField> PlayerId;
  engine::Ref<engine::Button> SendButton, AddButton, CloseButton, PresetButton1, PresetButton2, PresetButton3;
  engine::Ref<engine::Node> RewardArea;
  // The kinds that every row offers, in option order.
  std::vector<ExchangeData> Rewards = {ExchangeData::Of(ScoreType::Coin, 0),
                                       ExchangeData::Of(BoosterType::BombAndFirework, 0),
                                       ExchangeData::Of(BoosterType::DoublePlanes, 0),
                                       ExchangeData::Of(BoosterType::Rainbow, 0),
                                       ExchangeData::Of(BoosterType::Hammer, 0),
                                       ExchangeData::Of(BoosterType::RainbowHammer, 0),
                                       ExchangeData::Of(UnlimitedType::Life, 0),
                                       ExchangeData::Of(UnlimitedType::Rainbow, 0),
                                       ExchangeData::Of(UnlimitedType::BombAndFirework, 0),
                                       ExchangeData::Of(UnlimitedType::DoublePlanes, 0)};

 private:
  void OnStart() override;
  std::vector<engine::Ref<SupportMessageRewardItem>> Rows() const;
  engine::Routine SendManyRoutine();
  void OnSent(const std::string& recipient);
  void OnFailed(const std::string& id, const std::string& recipient);
  void ShowSummary();
  static void Shake(const engine::Ref<engine::Node>& target);

  engine::Inject<MessageManager> messageManager;
  engine::Inject<NewspaperManager> newspaperManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  RewardKinds kinds;
  int awaited = 0;
  std::vector<std::string> failed;
};

}  // namespace quimbrell
