#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Template;
}  // namespace engine

namespace quimbrell {

class GameConfigurationManager;
class MockScoreManager;

// The inbox's news: the card of another game of ours on certain days.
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
  engine::Ref<engine::Node> Content, EmptyContainer;
  std::shared_ptr<engine::Template> MoreGamesItem;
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

}  // namespace quimbrell
