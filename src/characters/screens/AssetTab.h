#pragma once

#include "core/popups/BaseTab.h"
#include "engine/base/Enum.h"

namespace engine {
class Button;
}

namespace quimbrell {

class BadgeManager;
class ContactsTab;
class CookbookTab;
class NewspaperManager;

// The tasks popup's page of what the story has brought: the contacts, the cookbook and the newspapers.
class AssetTab : public BaseTab {
 public:
  ENGINE_NESTED_ENUM(SelectedArea, Contacts, Cookbook, News);

  void Fields(engine::Archive& a) override;
  void ChangeActiveTab(SelectedArea area);
  SelectedArea Selected() const { return selected; }

  engine::Ref<ContactsTab> ContactsArea;
  engine::Ref<CookbookTab> CookbookArea;
  engine::Ref<engine::Node> NewsArea;
  engine::Ref<engine::Button> ContactButton, CookbookButton, NewsButton;
  engine::Ref<engine::Node> ContactButtonImage, CookbookButtonImage, NewsButtonImage;

 private:
  void OnStart() override;

  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<NewspaperManager> newspapers;
  SelectedArea selected = SelectedArea::Contacts;
};

}  // namespace quimbrell
