#pragma once

#include <memory>
#include <vector>

#include "core/popups/BasePopup.h"
#include "engine/input/PointerHandlers.h"
#include "liveops/tournaments/TournamentManager.h"

namespace engine {
class Animator;
class Image;
class Label;
class RectTransform;
class ScrollView;
class SignalBus;
struct Sprite;
class Template;
}  // namespace engine

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class SocialPlatformAchievementsManager;

class LocalizationManager;
class LocalizedLabelUI;
class RewardPackManager;
class SimpleTimeUI;

// On a lane's gift: a tap lists the pack of the lane's place, the stars first.
class TournamentInfoBalloonShower : public engine::Component, public engine::PressHandler {
 public:
  void Fields(engine::Archive& a) override;
  void OnPointerClick(const engine::PointerEvent&) override;
  void SetRank(int rank) { _selfRank = rank; }
  void Show(const std::string& packName, std::optional<float> pivot);

 private:
  engine::Inject<RewardPackManager> packs;

  bool Horizontal = true;
  bool InvertDirection = false;
  bool InvertPivotDirection = false;
  engine::Vec3 PositionOffset{0};
  int _selfRank = 0;
};

// One lane of the race: a vehicle as high as its member's score, with name, score, place and the place's
// gift.
class TournamentPlayerItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // `member` is null for a place nobody holds yet.
  void Init(int color, int maxScore, int minScore, const TournamentMember* member, int rank, bool isSelf,
            bool isCurrent, int capacity);
  void MoveAfterFinish();

  engine::Ref<engine::RectTransform> GiftboxRT() const { return giftboxRT; }
  float VehicleHeight() const;
  bool IsSelf() const { return isSelf; }

 private:
  engine::Inject<LocalizationManager> localization;

  engine::Ref<engine::RectTransform> playerAreaRT;
  engine::Ref<engine::RectTransform> playerVehicle;
  engine::Ref<engine::Image> userIcon;
  engine::Ref<engine::Label> playerScoreText, playerScoreTextSelf, playerRankText, playerNameText;
  engine::Ref<engine::Node> goldRewardIcon, silverRewardIcon, bronzeRewardIcon, normalRewardIcon,
      noRewardIcon;
  engine::Ref<engine::Node> goldRewardRankBg, silverRewardRankBg, bronzeRewardRankBg, normalRewardRankBg,
      noRewardRankBg;
  engine::Color selfUserTextColor, waitingUserTextColor;
  engine::Ref<engine::Node> selfUserHighlight;
  engine::Ref<engine::Animator> roadLinesAnimator, vehicleAnimator;
  engine::Ref<engine::Image> nameBg, amountBg, rankBg;
  std::shared_ptr<engine::Sprite> nameBgSelf, amountBgSelf, rankBgSelf;
  engine::Ref<TournamentInfoBalloonShower> tournamentInfoBalloonShower;
  std::vector<std::shared_ptr<engine::Sprite>> userIcons;  // ten, one for each colour

  engine::Ref<engine::RectTransform> giftboxRT;
  bool isCurrent = true;
  bool isSelf = false;
  float lastNormalizedTimeofIdleAnim = 0;
};

// The tournament's group as a race. In current mode an information view; in results mode it plays the finish,
// tells the final place, and at a tap sends the vehicles off and opens the reward of the place.
class TournamentDetailPopup : public BasePopup, public engine::PressHandler {
 public:
  struct ColorTuple {
    std::string userId;
    int joinTime = 0;
  };

  void Fields(engine::Archive& a) override;
  void Init(std::shared_ptr<TournamentMembers> members, bool current);
  // Builds one piece more of the popup ahead, asleep in the popup manager's container: the popup, then its
  // lanes one at a time, so that the frame of the standings' answer has only to fill them in. The popup
  // waits for what it reads of the packed files to be read on the loading threads first, which takes no
  // piece. False once there is nothing left to build, or nowhere to build it.
  static bool BuildAhead(PopupManager& popups);
  void OnPointerClick(const engine::PointerEvent&) override;
  void OnEscapePressed() override;
  void OnClose() override;

  int GetSelfRank() const { return selfRank; }
  const std::vector<engine::Ref<TournamentPlayerItem>>& GetPlayerItems() const { return playerItems; }
  // Which of the ten colours each member takes: the seed's shuffle, in the order of joining.
  static std::vector<int> Colors(const std::vector<TournamentMember>& members, int seed);

 private:
  void OnStart() override;
  engine::Routine Scroll(float target);
  engine::Routine CloseAndReward();

  engine::Inject<TournamentManager> tournaments;
  engine::Inject<RewardPackManager> packs;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<SocialPlatformAchievementsManager> achievements;
  engine::Inject<LocalizationManager> localization;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  engine::Ref<engine::Button> infoButton, closeButton;
  std::shared_ptr<engine::Template> playerItemTemplate;
  engine::Ref<engine::Node> playerItemRoot;
  engine::Ref<engine::ScrollView> scrollRect;
  engine::Ref<SimpleTimeUI> tournamentTime;
  engine::Ref<engine::Node> normalHeader, resultsHeader;
  engine::Ref<engine::Node> resultsCover;  // takes the taps of results mode
  engine::Ref<LocalizedLabelUI> finishedInfoText;
  engine::Ref<engine::Animator> finishLineAnimator;

  std::shared_ptr<TournamentMembers> tournamentMembers;
  bool isCurrent = true;
  int selfRank = 0;
  // Made with the lanes' template, asleep, before Init, which wakes them in place of new ones.
  bool AddLaneAhead();
  engine::Ref<TournamentPlayerItem> NewLane();

  std::vector<engine::Ref<TournamentPlayerItem>> lanesAhead;
  std::vector<engine::Ref<TournamentPlayerItem>> playerItems;
  engine::Ref<TournamentPlayerItem> selfItem;
  bool isClicked = false;
  bool isEnding = false;  // the race is over and its gift, if any, handed over: closing ends the tournament
};

}  // namespace quimbrell
