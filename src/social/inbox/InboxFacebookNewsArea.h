#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Template;
}  // namespace engine

namespace quimbrell {

class AdManager;
class CommunityNewsManager;
class GameConfigurationManager;
class LocalizedLabelUI;
class MockScoreManager;
struct CommunityNews;

// The inbox's news: a video to watch for a prize, the card of another game of ours on certain days, and the
// community's announcements.
class InboxFacebookNewsArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // Also keeps the week's number. Days count on the device's own calendar.
  bool IsCrossPromotionReady();
  static int WeekNumber(std::int64_t localSeconds);
  static bool IsCrossPromotionDay(std::int64_t localSeconds, int level, int unlockLevel);

 private:
  void OnStart() override;

  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<MockScoreManager> scoreManager;
  engine::Inject<CommunityNewsManager> communityNews;
  engine::Inject<AdManager> ads;
  engine::Ref<engine::Node> Content, EmptyContainer;
  std::shared_ptr<engine::Template> MoreGamesItem;
  std::shared_ptr<engine::Template> CommunityNewsItem;
  std::shared_ptr<engine::Template> WatchAndWinItem;
  int _weekNumber = 0;
};

// The card of the other game.
class InboxItemMoreGames : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(int weekNumber);

 private:
  void OnStart() override;

  engine::Ref<engine::Button> PlayButton;
  std::string _url;
};

// One community announcement: its page, or away with it.
class InboxItemCommunityNews : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const CommunityNews& news);

 private:
  void OnStart() override;

  engine::Inject<CommunityNewsManager> communityNews;
  engine::Ref<engine::Button> GoButton;
  engine::Ref<engine::Button> DeleteButton;
  engine::Ref<engine::Image> IconImage;
  engine::Ref<LocalizedLabelUI> TitleLabel;
  engine::Ref<LocalizedLabelUI> TextLabel;
  std::shared_ptr<const CommunityNews> _communityNews;
};

}  // namespace quimbrell
