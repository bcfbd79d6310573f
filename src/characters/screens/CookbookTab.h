#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class Image;
class ScrollView;
class Template;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class CookbookTab;
class FoodManager;
class LocalizedLabelUI;
class PopupManager;
class TasksPopup;
struct FoodInfo;

// One line of a food's page.
class CookbookTipItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetKey(const std::string& key);

  engine::Ref<LocalizedLabelUI> Label;
};

// A food's page: its name, title, description and tips.
class CookbookTip : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetFoodData(const FoodInfo& food);

  std::shared_ptr<engine::Template> TipItemTemplate;
  engine::Ref<engine::Button> BackButton;
  engine::Ref<CookbookTab> CookbookTab;
  engine::Ref<engine::Image> FoodImage;
  engine::Ref<LocalizedLabelUI> FoodNameKey, FoodDescriptionKey, FoodTitleKey;
  engine::Ref<engine::ScrollView> TipsScrollRect;

 private:
  void OnStart() override;
  void OnDisable() override;

  engine::Inject<FoodManager> foodManager;
  const FoodInfo* _foodInfo = nullptr;
  int _reservedItemCountInScroller = 1;  // the children of the tips list that the page's layout owns
};

// An entry of the cookbook: the food's picture and name, in colour once the story has put it on the menu.
class CookbookItem : public engine::Component {
 public:
  static constexpr char UnlockedState[] = "Cookbook_Item_Unlocked";
  static constexpr char RevealState[] = "Cookbook_Item_Animation";

  void Fields(engine::Archive& a) override;
  void Init(const FoodInfo& food, bool unlocked, engine::Ref<engine::ScrollView> scroller,
            engine::Ref<TasksPopup> tasksPopup, engine::Ref<CookbookTab> tab);
  void PlayUnlockAnimation() { _playAnimationWhenReady = true; }
  void CenterOnItem();
  bool IsBadgeShown() const;

  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Node> NameArea;
  engine::Ref<LocalizedLabelUI> LocalizedLabel;
  engine::Ref<engine::Image> FoodImage;
  engine::Ref<engine::Image> LockedImage;  // the picture in grey, before the food is unlocked
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Node> Badge;
  const FoodInfo* Data = nullptr;
  bool Unlocked = false;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnClick();
  void DoPlayUnlockAnimation();

  engine::Inject<FoodManager> foodManager;
  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<PopupManager> popupManager;
  std::string _badgeName;
  bool _playAnimationWhenReady = false;
  bool _started = false;
  engine::Ref<engine::ScrollView> _scroller;
  engine::Ref<TasksPopup> _tasksPopup;
  engine::Ref<CookbookTab> _tab;
};

// The cookbook of the tasks popup's assets page: every food, in cookbook order.
class CookbookTab : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void OnFoodClick(const FoodInfo& food);
  void OnBackClick();
  const std::vector<engine::Ref<CookbookItem>>& Items() const { return _items; }

  std::shared_ptr<engine::Template> CookbookItemTemplate;
  engine::Ref<engine::ScrollView> ScrollRect;
  engine::Ref<TasksPopup> TasksPopup;
  engine::Ref<CookbookTip> CookbookTip;

 private:
  void OnStart() override;
  void OnDisable() override;

  engine::Inject<PopupManager> popupManager;
  engine::Inject<FoodManager> foodManager;
  engine::Inject<BadgeManager> badgeManager;
  std::vector<engine::Ref<CookbookItem>> _items;
};

}  // namespace quimbrell
