#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Image;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class CharacterManager;
class CommunityNewsManager;
class LocalizedLabelUI;
class NewspaperManager;

// One community announcement with its article, and a button to its page. Its request holds the news item.
class CommunityNewsPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnOutsideClick() override { Close(); }
  void OnClose() override;

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<CommunityNewsManager> communityNews;
  engine::Inject<NewspaperManager> newspapers;
  engine::InjectOptional<CharacterManager> characters;

  engine::Ref<engine::Button> GoToFacebookButton;
  engine::Ref<engine::Image> ContentImage;
  engine::Ref<LocalizedLabelUI> TitleLabel;
  engine::Ref<LocalizedLabelUI> ContentLabel;
  engine::Ref<engine::Button> CloseButton;

  std::string _url;
  bool isHolding = false;
};

}  // namespace quimbrell
