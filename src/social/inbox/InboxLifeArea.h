#pragma once

#include "core/popups/BaseTab.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Template;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class ClanHelpManager;
class ClanManager;
class FriendManager;
class InboxLifeManager;
class MessageManager;
class SocialApi;
class SocialApiManager;
class SocialInteractionManager;

// The inbox's list of what gives lives: friends' requests and gifts, the characters' lives, then the club's.
class InboxLifeArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void UpdateState();

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  engine::Inject<FriendManager> friendManager;
  engine::Inject<SocialApiManager> socialApiManager;
  engine::Inject<SocialInteractionManager> socialInteractionManager;
  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<InboxLifeManager> inboxLifeManager;
  engine::Inject<ClanManager> clanManager;
  engine::Inject<ClanHelpManager> clanHelpManager;

  engine::Ref<engine::Node> ListItemParent, EmptyContainer, NotConnectedContainer, ListContainer,
      EmptyContainerLabel2;
  std::shared_ptr<engine::Template> LifeRequestItem, LifeReceivedItem, NPCLifeReceivedItem,
      ClanLifeReceivedItem;
  SocialApi* _socialApi = nullptr;
};

// The inbox page: the life area and the news area, switched by two buttons.
class InboxTab : public BaseTab {
 public:
  void Fields(engine::Archive& a) override;
  void ChangeActiveTab(bool toLifeArea);

 private:
  void OnStart() override;

  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<InboxLifeManager> inboxLifeManager;
  engine::Ref<engine::Node> LifeArea, FacebookNewsArea;
  engine::Ref<engine::Button> LifeAreaButton, FacebookAreaButton;
};

}  // namespace quimbrell
