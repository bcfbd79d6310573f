#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Template;
}

namespace quimbrell {

class CharacterManager;
class ComebackManager;
class TimeSpanUI;

// Welcomes a returning player and hands over the unlimited lives, which fly to the HUD's life counter.
class ComebackPopup : public BasePopup {
 public:
  static constexpr char HoldKey[] = "ComebackPopup";

  void Fields(engine::Archive& a) override;
  void OnClose() override;
  void OnEscapePressed() override;

 private:
  void OnStart() override;
  void Claim();
  void Land();

  engine::Inject<ComebackManager> comeback;
  engine::InjectOptional<CharacterManager> characters;

  engine::Ref<TimeSpanUI> DurationTimeSpanUI;
  engine::Ref<engine::Button> ClaimButton;
  std::shared_ptr<engine::Template> flyingLifeTemplate;
  float AnimationDuration = 1;

  engine::Ref<engine::Node> flyingLife;
  bool isHolding = false;
};

}  // namespace quimbrell
