/*
 * Lists every food, opens a page with a food's tips, and plays the reveal of a food just unlocked.
 * CookbookTab::OnStart creates one CookbookItem per food and flags the one named by the popup's
 * UnlockFoodId before activating it; that item's OnStart then runs the reveal, which ends by
 * closing the popup. Otherwise a click goes from CookbookItem through CookbookTab::OnFoodClick to
 * CookbookTip, and OnBackClick returns to the list. Items keep pointers to the food manager's
 * records, which must stay in place while the tab lives.
 */
#include "characters/screens/CookbookTab.h"

#include <algorithm>

#include "characters/food/FoodInfo.h"
#include "characters/food/FoodManager.h"
#include "characters/food/FoodUnlockAnimation.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/content/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "story/tasks/TasksPopup.h"

namespace quimbrell {

namespace {

constexpr char cookbookBadge[] = "taskpopup.cookbook";
// A prefix for the food's Id: food 7 has the badge "taskpopup.cookbook.food7".
constexpr char foodBadge[] = "taskpopup.cookbook.food";
constexpr float centreDelaySeconds = 0.5f;
constexpr float settleSeconds = 2;

}  // namespace

ENGINE_COMPONENT(CookbookTipItem);
ENGINE_COMPONENT(CookbookTip);
ENGINE_COMPONENT(CookbookItem);
ENGINE_COMPONENT(CookbookTab);

// CookbookTipItem

void CookbookTipItem::Fields(engine::Archive& a) { a("Label", Label); }

void CookbookTipItem::SetKey(const std::string& key) {
  if (Label) Label->SetLocalizationTextKey(key);
}

// CookbookTip

void CookbookTip::Fields(engine::Archive& a) {
  a("TipItemTemplate", TipItemTemplate);
  a("BackButton", BackButton);
  a("CookbookTab", CookbookTab);
  a("FoodImage", FoodImage);
  a("FoodNameKey", FoodNameKey);
  a("FoodDescriptionKey", FoodDescriptionKey);
  a("FoodTitleKey", FoodTitleKey);
  a("TipsScrollRect", TipsScrollRect);
}

void CookbookTip::OnStart() {
  if (!CookbookTab) CookbookTab = node->GetInParent<quimbrell::CookbookTab>();
  if (BackButton && CookbookTab) BackButton->onClick.Subscribe(this, [this] { CookbookTab->OnBackClick(); });
}

// Only adds tips. Those of the previous food are removed in OnDisable, so the page has to be
// hidden between two foods or it would list the tips of both.
void CookbookTip::SetFoodData(const FoodInfo& food) {
  _foodInfo = &food;
  FoodNameKey->SetLocalizationTextKey(food.Name);
  FoodDescriptionKey->SetLocalizationTextKey(food.Description);
  FoodTitleKey->SetLocalizationTextKey(food.Title);
  foodManager->SetFoodSpriteUI(FoodImage, food);
  const engine::Ref<engine::Node> list = TipsScrollRect->content->node;
  for (const std::string& tip : food.Tips) {
    const auto item = engine::Instantiate(TipItemTemplate, list)->Get<CookbookTipItem>();
    item->SetKey(tip);
  }
}

// The next food's page starts from the top, with its own tips only.
void CookbookTip::OnDisable() {
  if (!TipsScrollRect || !TipsScrollRect->content) return;
  const auto children = TipsScrollRect->content->node->Children();
  // Skips the children that belong to the layout. With one reserved and three tips the list has
  // four children, and those at 1, 2 and 3 are destroyed.
  for (size_t index = _reservedItemCountInScroller; index < children.size(); ++index)
    children[index]->DestroyNow();
  TipsScrollRect->SetNormalizedPosition(engine::Vertical, 1);
}

// CookbookItem

void CookbookItem::Fields(engine::Archive& a) {
  a("Animator", Animator);
  a("NameArea", NameArea);
  a("LocalizedLabel", LocalizedLabel);
  a("FoodImage", FoodImage);
  a("LockedImage", LockedImage);
  a("Button", Button);
  a("Badge", Badge);
}

// Must run before the node is activated, since OnStart chooses the animation from Unlocked. The
// tab and the popup may be null; the later uses test for that.
void CookbookItem::Init(const FoodInfo& food, bool unlocked, engine::Ref<engine::ScrollView> scroller,
                        engine::Ref<TasksPopup> tasksPopup, engine::Ref<CookbookTab> tab) {
  Data = &food;
  Unlocked = unlocked;
  _scroller = scroller;
  _tasksPopup = tasksPopup;
  _tab = tab;
  LocalizedLabel->SetLocalizationTextKey(food.Name);
  _badgeName = foodBadge + std::to_string(food.Id);
  Badge->SetActive(badgeManager->HasBadge(_badgeName));
  node->name = "CookbookItem " + food.Name;
  foodManager->SetFoodSpriteUI(FoodImage, food);
  // The locked picture is the food's own sprite drawn in grey, and a layout may do without it.
  if (LockedImage) {
    foodManager->SetFoodSpriteUI(LockedImage, food);
    LockedImage->look = engine::Look::Grey;
  }
  Button->onClick.Subscribe(this, &CookbookItem::OnClick);
}

bool CookbookItem::IsBadgeShown() const { return Badge && Badge->IsActiveSelf(); }

void CookbookItem::OnStart() {
  _started = true;
  // A pending reveal comes before the unlocked state, because the food may already count as
  // unlocked in the manager when its reveal is due. A locked food without a reveal leaves the
  // animator as it is.
  if (_playAnimationWhenReady) {
    DoPlayUnlockAnimation();
  } else if (Unlocked) {
    Animator->Play(UnlockedState);
  }
}

// The animator starts over when its node is shown again.
void CookbookItem::OnEnable() {
  // _started leaves the first choice of state to OnStart. The pending flag keeps an item that is
  // shown again from replacing the reveal with the plain unlocked state.
  if (_started && Unlocked && !_playAnimationWhenReady) Animator->Play(UnlockedState);
}

void CookbookItem::OnClick() {
  if (!Unlocked) return;
  Badge->SetActive(false);
  badgeManager->ClearBadge(_badgeName);
  if (_tab) _tab->OnFoodClick(*Data);
}

void CookbookItem::CenterOnItem() {
  if (_scroller) _scroller->CenterOn(*node->Get<engine::RectTransform>());
}

// Runs in stages: interaction goes off, the item is centred after half a second, the reveal plays
// on the canvas, and the item settles for two seconds before the popup closes.
void CookbookItem::DoPlayUnlockAnimation() {
  if (_tasksPopup) _tasksPopup->SetInteraction(false);
  Unlocked = true;
  Animator->Play(RevealState);
  // Speed 0 right after Play holds the animation at its start until the reveal's callback sets the
  // speed back to 1.
  Animator->SetSpeed(0);
  engine::tween::DelayedCall(this, centreDelaySeconds, [this] {
    CenterOnItem();
    const engine::Ref<engine::Node> canvas = popupManager->DefaultCanvas();
    const auto reveal =
        engine::Instantiate(FoodUnlockAnimation::TemplateName, canvas)->Get<FoodUnlockAnimation>();
    // The reveal outlives the page when the popup is closed under it: then there is nothing to settle.
    reveal->Init(*Data, FoodImage->node->Get<engine::RectTransform>(), FoodImage->GetSprite(),
                 engine::Guard(this, [this] {
                   Animator->SetSpeed(1);
                   // Starts 15 percent too large and shrinks to normal size over settleSeconds.
                   node->localScale = engine::Vec3(1.15f);
                   engine::tween::Scale(node, engine::Vec3(1), settleSeconds).OnComplete(this, [this] {
                     // Cleared only now, so that OnEnable leaves the animator alone for the whole
                     // reveal.
                     _playAnimationWhenReady = false;
                     if (_tasksPopup) _tasksPopup->Close();
                   });
                 }));
  });
}

// CookbookTab

void CookbookTab::Fields(engine::Archive& a) {
  a("CookbookItemTemplate", CookbookItemTemplate);
  a("ScrollRect", ScrollRect);
  a("TasksPopup", TasksPopup);
  a("CookbookTip", CookbookTip);
}

void CookbookTab::OnStart() {
  if (!TasksPopup) TasksPopup = node->GetInParent<quimbrell::TasksPopup>();
  ScrollRect->node->SetActive(true);
  CookbookTip->node->SetActive(false);
  std::vector<const FoodInfo*> foods;
  for (const FoodInfo& food : foodManager->GetFoods()) foods.push_back(&food);
  // Stable, so foods with the same Order keep the sequence the manager gives them.
  std::ranges::stable_sort(foods, {}, &FoodInfo::Order);
  const TasksPopupData* request = TasksPopup ? TasksPopup->Data.As<TasksPopupData>() : nullptr;
  const std::optional<int> reveal = request ? request->UnlockFoodId : std::nullopt;
  for (const FoodInfo* food : foods) {
    const auto item =
        engine::InstantiateInactive(CookbookItemTemplate, ScrollRect->content->node)->Get<CookbookItem>();
    item->Init(*food, foodManager->IsUnlocked(food->Id), ScrollRect, TasksPopup, this);
    // An empty optional equals no Id, so without a request no item is revealed. The flag has to be
    // set before the activation below, because OnStart reads it.
    if (reveal == food->Id) item->PlayUnlockAnimation();
    item->node->SetActive(true);
    _items.push_back(item);
  }
  badgeManager->ClearBadge(cookbookBadge);
}

void CookbookTab::OnFoodClick(const FoodInfo& food) {
  CookbookTip->node->SetActive(true);
  CookbookTip->SetFoodData(food);
  ScrollRect->node->SetActive(false);
}

// Hiding the page also drops its tips, through CookbookTip::OnDisable, and so readies it for the
// next food.
void CookbookTab::OnBackClick() {
  ScrollRect->node->SetActive(true);
  CookbookTip->node->SetActive(false);
}

void CookbookTab::OnDisable() {
  if (ScrollRect && CookbookTip) OnBackClick();
}

}  // namespace quimbrell
