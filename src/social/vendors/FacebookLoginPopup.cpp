#include "social/vendors/FacebookLoginPopup.h"

#include "app/loading/LoadingPanel.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(FacebookLoginPopup);
ENGINE_COMPONENT(FacebookProfileRow);

void FacebookProfileRow::Fields(engine::Archive& a) {
  a("NameLabel", NameLabel);
  a("ChooseButton", ChooseButton);
}

void FacebookLoginPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("ProfileTemplate", ProfileTemplate);
  a("ProfileView", ProfileView);
  a("ProfileList", ProfileList);
  a("EmptyLabel", EmptyLabel);
}

void FacebookLoginPopup::UseAsChooser() {
  host::FacebookSdk::Get().chooser = [](const std::vector<host::FacebookProfile>& profiles,
                                        std::function<void(std::optional<std::string>)> chosen) {
    engine::Inject<PopupManager> popups;
    popups->Show<FacebookLoginPopup>({.Profiles = profiles, .Chosen = std::move(chosen)});
  };
}

void FacebookLoginPopup::OnStart() {
  // The vendor's screen would stand over the game's indicator.
  LoadingPanel::Hide();
  OnTap(CloseButton, [this] { Close(); });
  const auto& profiles = Request().Profiles;
  EmptyLabel->SetActive(profiles.empty());
  ProfileView->node->SetActive(!profiles.empty());
  for (const host::FacebookProfile& profile : profiles) {
    const auto row = engine::Instantiate<FacebookProfileRow>(ProfileTemplate, ProfileList);
    // Named after the profile, so that a script can pick it.
    row->node->name = "Profile_" + engine::ReplaceAll(profile.name, " ", "_");
    row->NameLabel->SetText(profile.name);
    const std::string id = profile.id;
    OnTap(row->ChooseButton, [this, id] { Choose(id); });
  }
  // The view is only as tall as its profiles, up to the template's height, past which it scrolls.
  engine::RectTransform::LayoutNow();
  const float rows = ProfileList->Get<engine::RectTransform>()->Size().y;
  ProfileView->SetSize(engine::Vertical, std::min(ProfileView->Size().y, rows));
}

void FacebookLoginPopup::Choose(const std::optional<std::string>& id) {
  if (answered) return;
  answered = true;
  Close();
  LoadingPanel::Show();
  if (auto chosen = std::exchange(Request().Chosen, nullptr)) chosen(id);
}

void FacebookLoginPopup::OnClose() {
  BasePopup::OnClose();
  if (answered) return;
  answered = true;
  if (auto chosen = std::exchange(Request().Chosen, nullptr)) chosen(std::nullopt);
}

}  // namespace quimbrell
