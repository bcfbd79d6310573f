/*
 * Shows the rewards of a gift in one shared bubble beside the object that asked for it. A shower
 * looks up the pack and calls the manager, which notes the caller, its position and the bubble's
 * offset, then passes the rewards to the balloon to lay out and scale up. After that the manager's
 * update either moves the balloon with its caller or starts to hide it. The hiding flag and the
 * balloon's single tween keep a show and a hide from running over each other.
 */
#include "liveops/balloons/InfoBalloon.h"

#include "core/localization/time/TimeSpanUI.h"
#include "economy/exchange/ExchangeExtension.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(InfoBalloonItem);
ENGINE_COMPONENT(InfoBalloon);
ENGINE_COMPONENT(InfoBalloonManager);
ENGINE_COMPONENT(WeeklyEventInfoBalloonShower);

void InfoBalloonItem::Fields(engine::Archive& a) {
  a("Image", Image);
  a("Label", Label);
  a("TimeSpanUI", TimeSpanUI);
}

void InfoBalloonItem::Refresh(const ExchangeData& exchange) {
  Image->SetSprite(ExchangeExtension::GetSprite(exchange));
  ExchangeExtension::ShowValue(exchange, *Label, TimeSpanUI.Get());
}

void InfoBalloon::Fields(engine::Archive& a) {
  a("GridLayoutGroup", GridLayoutGroup);
  a("Tail", Tail);
  a("RewardItems", RewardItems);
  a("MainRewardItem", MainRewardItem);
  a("Horizontal", Horizontal);
  a("InvertDirection", InvertDirection);
  a("PivotPoint", PivotPoint);
}

void InfoBalloon::Show(std::optional<ExchangeData> mainReward, std::vector<ExchangeData> otherRewards,
                       engine::Vec3 position, bool horizontal, bool invertDirection,
                       bool invertPivotDirection, std::optional<float> pivot,
                       engine::Action<> beforeShowing) {
  // A hide still under way is finished first, so that it cannot switch the node off after the
  // activation below.
  if (_activeTween.IsActive()) _activeTween.Complete();
  engine::CallOnce(beforeShowing);

  MainReward = mainReward;
  OtherRewards = std::move(otherRewards);
  Horizontal = horizontal;
  InvertDirection = invertDirection;
  // A forced pivot wins, then a single reward centres the tail at 0.5, and otherwise the flag
  // picks 0.75 or 0.25. With three rewards and no forced pivot, an unset flag gives 0.25; with one
  // reward the flag changes nothing.
  PivotPoint = pivot ? *pivot : OtherRewards.size() == 1 ? 0.5f : invertPivotDirection ? 0.75f : 0.25f;

  Refresh();
  node->SetPosition(position);
  node->SetActive(true);
  node->localScale = engine::Vec3(0.4f);
  // Refresh has just added or hidden items, so the layout is brought up to date before the balloon
  // starts to grow.
  engine::RectTransform::LayoutNow();
  _activeTween = engine::tween::Scale(node, engine::Vec3(1), 0.1f);
}

void InfoBalloon::Refresh() {
  // Items are added but not removed here, so a later, longer list reuses them: two items and five
  // rewards make three copies. The scene must supply at least one item, because the first is the
  // model for the copies.
  while (RewardItems.size() < OtherRewards.size()) {
    const engine::Ref<engine::Node> model = RewardItems.front()->node;
    RewardItems.push_back(engine::Instantiate(model, model->Parent())->Get<InfoBalloonItem>());
  }
  for (std::size_t i = 0; i < RewardItems.size(); ++i) {
    const bool isShown = i < OtherRewards.size();
    RewardItems[i]->node->SetActive(isShown);
    if (isShown) RewardItems[i]->Refresh(OtherRewards[i]);
  }

  // Up to three rewards take one line, four or more take two. Five rewards give (5 + 2 - 1) / 2 =
  // 3 columns side by side, or 2 columns when stacked. With no rewards the division gives 0, which
  // the lower bound raises to 1.
  const int lines = OtherRewards.size() < 4 ? 1 : 2;
  const int count = static_cast<int>(OtherRewards.size());
  // Side by side the grid keeps its rows, stacked it keeps its columns.
  GridLayoutGroup->columns = Horizontal ? std::max(1, (count + lines - 1) / lines) : lines;
  GridLayoutGroup->OnFieldsChanged();

  // A main reward of type None counts as no main reward, so its item is hidden.
  const bool hasMain = MainReward && MainReward->Type != ExchangeType::None;
  if (MainRewardItem) {
    MainRewardItem->node->SetActive(hasMain);
    if (hasMain) MainRewardItem->Refresh(*MainReward);
  }

  const float p = PivotPoint;
  const auto rect = node->Get<engine::RectTransform>();
  engine::Vec2 pivot, anchor, offset;
  float rotation = 0;
  // The pivot and the tail's anchor are the same point, so the tail sits where the balloon is
  // placed whatever its size. With p = 0.25 and no inversion the horizontal case uses (0.25, 0): a
  // quarter of the width lies on one side of the tail and three quarters on the other.
  if (Horizontal) {
    pivot = anchor = InvertDirection ? engine::Vec2(p, 1) : engine::Vec2(p, 0);
    rotation = InvertDirection ? 90 : 270;
    offset = InvertDirection ? engine::Vec2(0, -1) : engine::Vec2(0, 1);
  } else {
    pivot = anchor = InvertDirection ? engine::Vec2(0, p) : engine::Vec2(1, p);
    rotation = InvertDirection ? 180 : 0;
    offset = InvertDirection ? engine::Vec2(1, 0) : engine::Vec2(-1, 0);
  }
  rect->SetPivot(pivot);
  Tail->SetAnchors(anchor, anchor);
  Tail->node->localEuler = engine::Vec3(0, 0, rotation);
  Tail->SetAnchoredPosition(offset);
}

void InfoBalloon::Hide(engine::Action<> callback) {
  if (_activeTween.IsActive()) _activeTween.Complete();
  // Shrinks back to the 0.4 that Show starts from, and runs the callback only after the node is
  // off.
  _activeTween =
      engine::tween::Scale(node, engine::Vec3(0.4f), 0.1f).OnComplete(this, [this, callback]() mutable {
        node->SetActive(false);
        engine::CallOnce(callback);
      });
}

void InfoBalloon::DebugReset() {
  // The first item stays because Refresh copies it, and the Refresh below makes again as many as
  // the current rewards need.
  while (RewardItems.size() > 1) {
    RewardItems.back()->node->Destroy();
    RewardItems.pop_back();
  }
  Refresh();
}

void InfoBalloonManager::Fields(engine::Archive& a) { a("InfoBalloon", balloon); }

void InfoBalloonManager::OnAwake() {
  // Both start switched off. Show turns on the manager's node through the callback it hands to the
  // balloon, which turns on its own.
  balloon->node->SetActive(false);
  node->SetActive(false);
}

void InfoBalloonManager::Show(engine::Ref<engine::Node> callerObject, std::vector<ExchangeData> rewards,
                              engine::Vec3 position, bool horizontal, bool invertDirection,
                              bool invertPivotDirection, std::optional<float> pivot) {
  Show(callerObject, std::nullopt, std::move(rewards), position, horizontal, invertDirection,
       invertPivotDirection, pivot);
}

void InfoBalloonManager::Show(engine::Ref<engine::Node> callerObject, std::optional<ExchangeData> mainReward,
                              std::vector<ExchangeData> otherRewards, engine::Vec3 position, bool horizontal,
                              bool invertDirection, bool invertPivotDirection, std::optional<float> pivot) {
  _frameOfShowCalled = engine::Time::FrameCount();
  caller = callerObject;
  // Without a caller the given position stands in and the offset is zero, but Stays then fails and
  // the next update hides the balloon. A caller at (100, 50) with a balloon at (100, 80) gives the
  // offset (0, 30), so when the caller moves to (105, 50) the balloon goes to (105, 80).
  callerPosition = caller ? caller->Position() : position;
  offset = position - callerPosition;
  isHiding = false;
  balloon->Show(mainReward, std::move(otherRewards), position, horizontal, invertDirection,
                invertPivotDirection, pivot, [this] { node->SetActive(true); });
}

void InfoBalloonManager::Hide() {
  // A second call during the shrink would complete the tween and start it again, so it is ignored.
  if (isHiding) return;
  isHiding = true;
  balloon->Hide([this] {
    isHiding = false;
    node->SetActive(false);
  });
}

bool InfoBalloonManager::Stays() const {
  if (!caller || !caller->IsActive()) return false;
  // Lengths are compared, so a caller that turns about the origin keeps its balloon.
  if (std::abs(glm::length(caller->Position()) - glm::length(callerPosition)) > MovementLimit) return false;
  // The tap that opened the balloon must not close it at once. Shown in frame 100, it ignores
  // presses through frame 105 and closes on one in frame 106. The other conditions have no such
  // delay.
  const bool isFresh = engine::Time::FrameCount() - _frameOfShowCalled <= FrameWaitAfterCall;
  if (!isFresh && engine::Input::WasPressed(engine::MouseButton::Left)) return false;
  return !engine::Input::IsHeld(engine::Key::Escape);
}

void InfoBalloonManager::OnUpdate() {
  if (isHiding || !balloon->node->IsActiveSelf()) return;
  if (!Stays()) return Hide();
  // It keeps the place beside its caller that it was shown at, which a shower may set off from the caller.
  balloon->node->SetPosition(caller->Position() + offset);
}

void WeeklyEventInfoBalloonShower::Fields(engine::Archive& a) {
  a("RewardType", RewardType);
  a("Horizontal", Horizontal);
  a("InvertDirection", InvertDirection);
  a("InvertPivotDirection", InvertPivotDirection);
  a("EventType", EventType);
}

void WeeklyEventInfoBalloonShower::OnPointerClick(const engine::PointerEvent&) {
  const WeeklyEventInfo* info = events->GetEventInfo(EventType);
  if (!info) return;
  // Values other than 1 and 2 fall to bronze. An unknown event or pack shows no balloon.
  const std::string& name = RewardType == 2   ? info->goldRewardPackName
                            : RewardType == 1 ? info->silverRewardPackName
                                              : info->bronzeRewardPackName;
  const RewardPack* pack = packs->Get(name);
  if (!pack) return;
  const engine::Inject<InfoBalloonManager> balloons;
  // The balloon is placed at the gift itself, so its offset is zero, and no pivot is forced.
  balloons->Show(node, pack->Rewards, node->Position(), Horizontal, InvertDirection, InvertPivotDirection);
}

}  // namespace quimbrell
