/*
 * Shows one of three areas at a time: contacts, cookbook or news. The three buttons and the
 * opening of the page all go through ChangeActiveTab, which records the choice and switches each
 * area together with its button's image. OnStart wires the buttons and then takes the first area
 * from the data of the enclosing popup.
 */
#include "characters/screens/AssetTab.h"

#include "characters/screens/ContactsTab.h"
#include "characters/screens/CookbookTab.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "liveops/news/NewspaperManager.h"
#include "story/tasks/TasksPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(AssetTab);

void AssetTab::Fields(engine::Archive& a) {
  BaseTab::Fields(a);
  a("ContactsArea", ContactsArea);
  a("CookbookArea", CookbookArea);
  a("NewsArea", NewsArea);
  a("ContactButton", ContactButton);
  a("CookbookButton", CookbookButton);
  a("NewsButton", NewsButton);
  a("ContactButtonImage", ContactButtonImage);
  a("CookbookButtonImage", CookbookButtonImage);
  a("NewsButtonImage", NewsButtonImage);
}

void AssetTab::OnStart() {
  ContactButton->onClick.Subscribe(this, [this] { ChangeActiveTab(SelectedArea::Contacts); });
  CookbookButton->onClick.Subscribe(this, [this] { ChangeActiveTab(SelectedArea::Cookbook); });
  NewsButton->onClick.Subscribe(this, [this] { ChangeActiveTab(SelectedArea::News); });
  // The story's newspapers of this run; before the first there is no news to read.
  NewsButton->node->SetActive(!newspapers->CutsceneNewspapers.empty());
  badgeManager->ClearBadge("taskpopup.asset");
  // The popup opens here for a food the story has just put on the menu, or to show the cookbook.
  const auto popup = node->GetInParent<TasksPopup>();
  const TasksPopupData* request = popup ? popup->Data.As<TasksPopupData>() : nullptr;
  // StartFrom is matched against this node's own name, so renaming the node in the layout would
  // make such a request open the contacts. Without a popup or matching data the contacts open too.
  ChangeActiveTab(request && request->StartFrom == node->name ? SelectedArea::Cookbook
                                                              : SelectedArea::Contacts);
}

void AssetTab::ChangeActiveTab(SelectedArea area) {
  selected = area;
  // Unset nodes are skipped, so the button images and the news area may be missing from a layout.
  // ContactsArea and CookbookArea must be bound, since their node is read before this test.
  const auto show = [](const engine::Ref<engine::Node>& shown, bool active) {
    if (shown) shown->SetActive(active);
  };
  show(CookbookArea->node, area == SelectedArea::Cookbook);
  show(CookbookButtonImage, area == SelectedArea::Cookbook);
  show(ContactsArea->node, area == SelectedArea::Contacts);
  show(ContactButtonImage, area == SelectedArea::Contacts);
  show(NewsArea, area == SelectedArea::News);
  show(NewsButtonImage, area == SelectedArea::News);
}

}  // namespace quimbrell
