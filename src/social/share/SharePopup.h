#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Template;
}

namespace quimbrell {

class CharacterInfoManager;
class LocalizedLabelUI;

// After an episode, Rez invites the player to share a photo of the café. The request's callback runs when
// it is over, shared or not.
class SharePopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override {}
  void OnClose() override;

  // A share panel on the default canvas.
  static engine::Ref<class SharePhoto> OpenPanel(PopupManager& popups,
                                                 const std::shared_ptr<engine::Template>& panel,
                                                 std::string subjectKey, std::string textKey);

 private:
  void OnStart() override;
  void OnShare();

  engine::InjectOptional<CharacterInfoManager> characterInfoManager;
  engine::Ref<engine::Button> YesButton;
  engine::Ref<engine::Button> NoButton;
  engine::Ref<LocalizedLabelUI> CharacterName;
  std::shared_ptr<engine::Template> SharePanel;
  bool _isShareClicked = false;
};

}  // namespace quimbrell
