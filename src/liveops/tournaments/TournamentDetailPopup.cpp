/*
 * Shows a tournament's group as lanes of a race, either while it runs or as its final results.
 * BuildAhead can prepare the popup and its lanes piece by piece; Init then fills one lane for each
 * member in the order of the standings and adds waiting lanes up to the capacity. In results mode
 * a tap starts the way out: the vehicles leave, the reward of the place is shown, and the closing
 * clears the tournament's data. That order matters, and isEnding carries it from CloseAndReward to
 * OnClose. The gift on a lane opens a balloon with the contents of its place's pack.
 */
#include "liveops/tournaments/TournamentDetailPopup.h"

#include <climits>

#include "backend/sdk/NimbManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/SimpleTimeUI.h"
#include "core/popups/PopupManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/balloons/InfoBalloon.h"
#include "liveops/tournaments/TournamentPopups.h"
#include "match3/model/IEnumerableExtensions.h"

namespace quimbrell {

ENGINE_COMPONENT(TournamentInfoBalloonShower);
ENGINE_COMPONENT(TournamentPlayerItem);
ENGINE_COMPONENT(TournamentDetailPopup);

namespace {
constexpr int colorCount = 10;
constexpr float laneDrop = 600;

// An empty name means no gift. That covers place 8 and beyond as well as 0, the rank of a player
// who is not in the standings.
std::string PackOfPlace(int rank) {
  if (rank == 1) return "Tournament.GoldReward";
  if (rank == 2) return "Tournament.SilverReward";
  if (rank == 3) return "Tournament.BronzeReward";
  if (rank >= 4 && rank < 8) return "Tournament.NormalReward";
  return "";
}
}  // namespace

// The gift's balloon.

void TournamentInfoBalloonShower::Fields(engine::Archive& a) {
  a("Horizontal", Horizontal);
  a("InvertDirection", InvertDirection);
  a("InvertPivotDirection", InvertPivotDirection);
  a("PositionOffset", PositionOffset);
}

void TournamentInfoBalloonShower::OnPointerClick(const engine::PointerEvent&) {
  if (_selfRank == 1) return Show("Tournament.GoldReward", std::nullopt);
  if (const std::string pack = PackOfPlace(_selfRank); !pack.empty()) Show(pack, 0.5f);
}

// Only the first star reward becomes the main one. A pack of coins, 5 stars and 2 stars gives 5
// stars as main, and coins and 2 stars as the others, in pack order. An unknown pack shows
// nothing.
void TournamentInfoBalloonShower::Show(const std::string& packName, std::optional<float> pivot) {
  const RewardPack* pack = packs->Get(packName);
  if (!pack) return;
  std::optional<ExchangeData> main;
  std::vector<ExchangeData> others;
  for (const ExchangeData& reward : pack->Rewards) {
    const bool isStar =
        reward.Type == ExchangeType::Score && reward.SubType == static_cast<int>(ScoreType::Star);
    if (!main && isStar) {
      main = reward;
    } else {
      others.push_back(reward);
    }
  }
  const engine::Inject<InfoBalloonManager> balloons;
  balloons->Show(node, main, others, node->Position() + PositionOffset, Horizontal, InvertDirection,
                 InvertPivotDirection, pivot);
}

// A lane.

void TournamentPlayerItem::Fields(engine::Archive& a) {
  a("playerAreaRT", playerAreaRT);
  a("playerVehicle", playerVehicle);
  a("userIcon", userIcon);
  a("playerScoreText", playerScoreText);
  a("playerScoreTextSelf", playerScoreTextSelf);
  a("playerRankText", playerRankText);
  a("playerNameText", playerNameText);
  a("goldRewardIcon", goldRewardIcon);
  a("silverRewardIcon", silverRewardIcon);
  a("bronzeRewardIcon", bronzeRewardIcon);
  a("normalRewardIcon", normalRewardIcon);
  a("noRewardIcon", noRewardIcon);
  a("goldRewardRankBg", goldRewardRankBg);
  a("silverRewardRankBg", silverRewardRankBg);
  a("bronzeRewardRankBg", bronzeRewardRankBg);
  a("normalRewardRankBg", normalRewardRankBg);
  a("noRewardRankBg", noRewardRankBg);
  a("selfUserTextColor", selfUserTextColor);
  a("waitingUserTextColor", waitingUserTextColor);
  a("selfUserHighlight", selfUserHighlight);
  a("roadLinesAnimator", roadLinesAnimator);
  a("vehicleAnimator", vehicleAnimator);
  a("nameBg", nameBg);
  a("amountBg", amountBg);
  a("rankBg", rankBg);
  a("nameBgSelf", nameBgSelf);
  a("amountBgSelf", amountBgSelf);
  a("rankBgSelf", rankBgSelf);
  a("tournamentInfoBalloonShower", tournamentInfoBalloonShower);
  a("userIcons", userIcons);
}

// Fills a fresh lane, once. The resting position is read from where the lane stands now, and the
// player's own sprites and colours are not set back, so a lane already filled cannot simply be
// given to another member. The member pointer is used only during the call.
void TournamentPlayerItem::Init(int color, int maxScore, int minScore, const TournamentMember* member,
                                int rank, bool self, bool current, int capacity) {
  // Named after its place, so that a script can pick it.
  node->name = "Lane" + std::to_string(rank);
  isCurrent = current;
  isSelf = self;
  if (member) {
    playerVehicle->node->SetActive(true);
    playerScoreText->node->SetActive(!isSelf);
    playerScoreTextSelf->node->SetActive(isSelf);
    (isSelf ? playerScoreTextSelf : playerScoreText)->SetText(std::to_string(member->score));
    playerNameText->SetText(localization->GetLocalizedString(member->username));
    if (!userIcons.empty())
      userIcon->SetSprite(userIcons[static_cast<std::size_t>(color) % userIcons.size()]);
    // Places the vehicle between the lowest and the highest score: with 20 and 120 as the ends, a
    // score of 70 gives 0.5, half the height of the area. If all scores are equal, the divisor of
    // 1 avoids a division by zero and every vehicle stays at the bottom.
    const float share =
        static_cast<float>(member->score - minScore) / static_cast<float>(std::max(maxScore - minScore, 1));
    playerVehicle->SetAnchoredPosition({playerVehicle->AnchoredPosition().x, share * playerAreaRT->Size().y});
  } else {
    playerVehicle->node->SetActive(false);
    playerScoreText->SetText("");
    playerScoreTextSelf->node->SetActive(false);
    playerNameText->SetText(localization->GetLocalizedString("ui.popup.tournament.detailpopup.waiting"));
    playerNameText->color = waitingUserTextColor;
  }
  if (isSelf) {
    selfUserHighlight->SetActive(true);
    if (nameBg && nameBgSelf) nameBg->SetSprite(nameBgSelf);
    if (amountBg && amountBgSelf) amountBg->SetSprite(amountBgSelf);
    if (rankBg && rankBgSelf) rankBg->SetSprite(rankBgSelf);
    playerScoreTextSelf->color = selfUserTextColor;
    playerNameText->color = selfUserTextColor;
  } else {
    selfUserHighlight->SetActive(false);
  }

  playerRankText->SetText(std::to_string(rank));
  for (const auto& part :
       {goldRewardIcon, silverRewardIcon, bronzeRewardIcon, normalRewardIcon, noRewardIcon, goldRewardRankBg,
        silverRewardRankBg, bronzeRewardRankBg, normalRewardRankBg, noRewardRankBg}) {
    part->SetActive(false);
  }
  // Also remembers the gift's transform, which CloseAndReward hands to the reward popup; it stays
  // null on a lane without a gift.
  const auto show = [this](const engine::Ref<engine::Node>& icon, const engine::Ref<engine::Node>& background,
                           bool isGift) {
    icon->SetActive(true);
    background->SetActive(true);
    giftboxRT = isGift ? icon->Get<engine::RectTransform>() : nullptr;
  };
  // The icon follows TournamentRankTypeHelper, while the pack follows PackOfPlace. A change to the
  // places of one needs the same change in the other, or a lane shows a gift that differs from
  // what is handed over.
  switch (TournamentRankTypeHelper::GetRank(rank)) {
    case TournamentRankType::Gold:
      show(goldRewardIcon, goldRewardRankBg, true);
      break;
    case TournamentRankType::Silver:
      show(silverRewardIcon, silverRewardRankBg, true);
      break;
    case TournamentRankType::Bronze:
      show(bronzeRewardIcon, bronzeRewardRankBg, true);
      break;
    case TournamentRankType::Normal:
      show(normalRewardIcon, normalRewardRankBg, true);
      break;
    default:
      show(noRewardIcon, noRewardRankBg, false);
      break;
  }
  if (rank == capacity) roadLinesAnimator->node->SetActive(false);

  // A random starting point keeps the vehicles from idling in step.
  vehicleAnimator->Play("Idle", engine::Random::Cosmetic().Value());
  roadLinesAnimator->Play(isCurrent ? "Idle" : "Finish");

  // The lanes drive in one after the other.
  const engine::Vec2 home = playerAreaRT->AnchoredPosition();
  // Each lane starts a quarter of a second after the one before: the first at once, the fifth
  // after 1 second, the tenth after 2.25, arriving at 3.75. That is just inside the 4 seconds for
  // which Init ignores taps on the results.
  playerAreaRT->SetAnchoredPosition(home - engine::Vec2(0, laneDrop));
  engine::tween::AnchoredMove(playerAreaRT, home, 1.5f, engine::AxisY)
      .SetEase(engine::Ease::OutSine)
      .SetDelay(static_cast<float>(rank - 1) * 0.25f)
      .OnComplete(this, [this] {
        if (isCurrent) return;
        vehicleAnimator->Play("Stop");
        lastNormalizedTimeofIdleAnim = vehicleAnimator->NormalizedTime();
      });
  tournamentInfoBalloonShower->SetRank(rank);
}

// The drive takes 1.5 seconds, which fits into the 2 seconds that CloseAndReward waits.
void TournamentPlayerItem::MoveAfterFinish() {
  vehicleAnimator->Play("Idle", lastNormalizedTimeofIdleAnim);
  engine::tween::AnchoredMove(playerAreaRT, playerAreaRT->AnchoredPosition() + engine::Vec2(0, 1000), 1.5f,
                              engine::AxisY)
      .SetEase(engine::Ease::InSine);
}

float TournamentPlayerItem::VehicleHeight() const { return playerVehicle->AnchoredPosition().y; }

// The popup.

void TournamentDetailPopup::Fields(engine::Archive& a) {
  a("infoButton", infoButton);
  a("closeButton", closeButton);
  a("playerItemTemplate", playerItemTemplate);
  a("playerItemRoot", playerItemRoot);
  a("scrollRect", scrollRect);
  a("tournamentTime", tournamentTime);
  a("normalHeader", normalHeader);
  a("resultsHeader", resultsHeader);
  a("resultsCover", resultsCover);
  a("finishedInfoText", finishedInfoText);
  a("finishLineAnimator", finishLineAnimator);
}

void TournamentDetailPopup::OnStart() {
  // The mode is read at the tap, not when the handler is set, so what Init has chosen by then
  // counts.
  OnTap(infoButton, [this] {
    if (isCurrent) popupManager->Show<TournamentInfoPopup>();
  });
  OnTap(closeButton, [this] {
    if (isCurrent) Close();
  });
}

// A colour hangs on the order of joining, not on the score, so members keep theirs as the
// standings change. The result runs parallel to members. If the shuffled palette begins 7, 2 and
// the standings list B, who joined second, before A, who joined first, A takes 7 and B takes 2,
// giving 2, 7.
std::vector<int> TournamentDetailPopup::Colors(const std::vector<TournamentMember>& members, int seed) {
  std::vector<int> palette(colorCount);
  for (int i = 0; i < colorCount; ++i) palette[i] = i;
  Match3::IEnumerableExtensions::Shuffle(palette, seed);

  std::vector<ColorTuple> joined;
  for (const TournamentMember& member : members) joined.push_back({member.userId, member.joinTime});
  // Equal join times are settled by userId; otherwise their order, and with it the colours, could
  // vary with the order of the standings.
  std::ranges::sort(joined, [](const ColorTuple& a, const ColorTuple& b) {
    return a.joinTime != b.joinTime ? a.joinTime < b.joinTime : a.userId < b.userId;
  });
  std::vector<int> colors;
  for (const TournamentMember& member : members) {
    const auto order = std::ranges::find(joined, member.userId, &ColorTuple::userId) - joined.begin();
    // A group larger than the palette takes its colours round again.
    colors.push_back(palette[static_cast<std::size_t>(order) % palette.size()]);
  }
  return colors;
}

// Null members count as an empty group, which shows only waiting lanes. The mode has to be set
// before the lanes are filled, as they animate differently for a running race and for results.
void TournamentDetailPopup::Init(std::shared_ptr<TournamentMembers> members, bool current) {
  tournamentMembers = members ? std::move(members) : std::make_shared<TournamentMembers>();
  isCurrent = current;
  signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) {
    if (isCurrent) Close();
  });
  tournamentTime->Set(tournaments->GetRemainingTime());

  // Lanes built ahead already hang under this root and must survive the clearing, since NewLane is
  // about to hand them out.
  for (const auto& child : playerItemRoot->Children()) {
    if (std::ranges::none_of(lanesAhead, [&](const auto& lane) { return lane->node == child.Get(); }))
      child->Destroy();
  }
  playerItems.clear();
  const auto& list = tournamentMembers->members;
  int maxScore = 0;
  // In an empty group INT_MAX remains, but nothing is computed from it: waiting lanes have no
  // score to place.
  int minScore = list.empty() ? INT_MAX : list.front().score;
  for (const TournamentMember& member : list) {
    maxScore = std::max(maxScore, member.score);
    minScore = std::min(minScore, member.score);
  }

  const std::vector<int> colors = Colors(list, tournaments->GetTournamentEventId());
  const std::string self = nimbManager->GetNimbAppUID();
  const int capacity = tournaments->GetTournamentMemberCapacity();
  // The place is the position in the list, so the standings must come best first. If the player is
  // not among them, selfRank stays 0 and selfItem null.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto lane = NewLane();
    const bool isSelf = list[i].userId == self;
    if (isSelf) {
      selfItem = lane;
      selfRank = static_cast<int>(i) + 1;
    }
    // Only members' lanes are kept here, so waiting lanes stay put when the vehicles drive off.
    playerItems.push_back(lane);
    lane->Init(colors[i], maxScore, minScore, &list[i], static_cast<int>(i) + 1, isSelf, isCurrent, capacity);
  }
  for (int rank = static_cast<int>(list.size()) + 1; rank <= capacity; ++rank) {
    NewLane()->Init(0, maxScore, minScore, nullptr, rank, false, isCurrent, capacity);
  }
  // More than a smaller group needs.
  for (const auto& lane : std::exchange(lanesAhead, {})) lane->node->Destroy();

  normalHeader->SetActive(isCurrent);
  infoButton->node->SetActive(isCurrent);
  closeButton->node->SetActive(isCurrent);
  resultsHeader->SetActive(!isCurrent);
  if (resultsCover) resultsCover->SetActive(!isCurrent);
  if (!isCurrent) {
    finishedInfoText->SetLocalizationTextKey("ui.popup.tournament.detailpopup.finishedinfo",
                                             Replacements{"Amount", selfRank});
    scrollRect->horizontal = false;
    // Reuses the tap guard to ignore taps for the first 4 seconds. Dragging is locked as well,
    // until Scroll releases it after 2.
    isClicked = true;
    engine::tween::DelayedCall(this, 4, [this] { isClicked = false; });
    if (selfRank == 1)
      achievements->ReportProgress(SocialPlatformAchievementConstants::TOURNAMENT_FIRST, 100);
  }

  // Scroll position for the player's own lane: place 7 goes to 0.56. The first five places stay at
  // the start, as does a rank of 0 or above 10.
  const float target = selfRank == 6                     ? 0.33f
                       : selfRank == 7                   ? 0.56f
                       : selfRank == 8                   ? 0.79f
                       : selfRank >= 9 && selfRank <= 10 ? 1.0f
                                                         : 0.0f;
  Run(Scroll(target));
  if (!isCurrent) {
    finishLineAnimator->Play("Finish");
    signalBus->Fire(TournamentResultsShownSignal{});
  }
}

// Makes at most one piece a call. With the files read and a capacity of ten, the first call builds
// the popup, the next ten add a lane each, and the twelfth returns false.
bool TournamentDetailPopup::BuildAhead(PopupManager& popups) {
  const std::string name(engine::TypeName<TournamentDetailPopup>());
  if (!popups.IsBuiltAhead(name))
    return !PopupManager::IsReadAhead(name) || static_cast<bool>(popups.BuildAhead(name));
  const engine::Ref<TournamentDetailPopup> popup = popups.BuildAhead<TournamentDetailPopup>();
  return popup && popup->AddLaneAhead();
}

bool TournamentDetailPopup::AddLaneAhead() {
  if (!playerItemTemplate || std::ssize(lanesAhead) >= tournaments->GetTournamentMemberCapacity())
    return false;
  // Made directly under the final root, so NewLane only has to switch the lane on.
  lanesAhead.push_back(
      engine::InstantiateInactive(playerItemTemplate, playerItemRoot)->Get<TournamentPlayerItem>());
  return true;
}

// Lanes are taken from the front, so places follow the order in which the lanes were made. Once
// they run out, new ones are instantiated.
engine::Ref<TournamentPlayerItem> TournamentDetailPopup::NewLane() {
  if (lanesAhead.empty())
    return engine::Instantiate<TournamentPlayerItem>(playerItemTemplate, playerItemRoot);
  const engine::Ref<TournamentPlayerItem> lane = lanesAhead.front();
  lanesAhead.erase(lanesAhead.begin());
  lane->node->SetActive(true);
  return lane;
}

engine::Routine TournamentDetailPopup::Scroll(float target) {
  co_await engine::Seconds(2);
  scrollRect->horizontal = true;
  // Read after the wait, because in current mode the player may already have dragged the view.
  const float from = scrollRect->NormalizedPosition(engine::Horizontal);
  engine::tween::Value(this, from, target, 2, [this](float position) {
    scrollRect->SetNormalizedPosition(engine::Horizontal, position);
  }).SetEase(engine::Ease::OutSine);
}

// isClicked stays true after the first accepted tap; a second one would run CloseAndReward again
// and hand over the gift twice.
void TournamentDetailPopup::OnPointerClick(const engine::PointerEvent&) {
  if (isCurrent || isClicked) return;
  isClicked = true;
  finishLineAnimator->Play("Finish_End");
  for (const auto& lane : playerItems) lane->MoveAfterFinish();
  Run(CloseAndReward());
}

engine::Routine TournamentDetailPopup::CloseAndReward() {
  co_await engine::Seconds(2);
  if (IsClosing()) co_return;  // closed meanwhile: the results and their gift wait for the next start
  const std::string name = PackOfPlace(selfRank);
  // Without a pack, as for place 9, no reward popup opens, but the tournament still ends below.
  const RewardPack* pack = name.empty() ? nullptr : packs->Get(name);
  const engine::Ref<engine::RectTransform> gift = selfItem ? selfItem->GiftboxRT() : nullptr;
  // The gift is handed over, which puts it in the journal, before the closing lets the tournament go: a save
  // that came between the two would hold the end of the tournament without its gift.
  if (pack) popupManager->Show<TournamentRewardPopup>()->Init(selfRank, gift, pack);
  // Set before Close, since OnClose reads it to decide whether the tournament's data may go.
  isEnding = true;
  Close();
}

// Results do not close this way, so Escape cannot skip the gift.
void TournamentDetailPopup::OnEscapePressed() {
  if (isCurrent) Close();
}

void TournamentDetailPopup::OnClose() {
  BasePopup::OnClose();
  if (signalBus) signalBus->Unsubscribe<TournamentFinishedSignal>(this);
  // Results closed before their gift is handed over, as by a change of scene or the window's closing, stay to
  // be shown at the next start, with their gift.
  if (!isCurrent && isEnding && tournaments) {
    tournaments->ClearTournamentUserData();
    tournaments->RefreshTournament();
  }
}

}  // namespace quimbrell
