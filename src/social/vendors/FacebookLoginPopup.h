#pragma once

#include "core/popups/BasePopup.h"
#include "host/FacebookSdk.h"

namespace engine {
class Label;
class RectTransform;
class Template;
}  // namespace engine

namespace quimbrell {

struct FacebookLoginPopupData : PopupData {
  std::vector<host::FacebookProfile> Profiles;
  std::function<void(std::optional<std::string>)> Chosen;
};

// The desktop's stand-in for the vendor's own login screen: the player picks the profile to sign in with,
// or closes it, which cancels.
class FacebookLoginPopup : public PopupOf<FacebookLoginPopupData> {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

  // Makes the desktop SDK ask through this popup.
  static void UseAsChooser();

 private:
  void OnStart() override;
  void Choose(const std::optional<std::string>& id);

  engine::Ref<engine::Button> CloseButton;
  std::shared_ptr<engine::Template> ProfileTemplate;
  engine::Ref<engine::RectTransform> ProfileView;
  engine::Ref<engine::Node> ProfileList;
  engine::Ref<engine::Node> EmptyLabel;
  bool answered = false;
};

// One profile of the chooser.
class FacebookProfileRow : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<engine::Label> NameLabel;
  engine::Ref<engine::Button> ChooseButton;
};

}  // namespace quimbrell
