#pragma once

#include "backend/sdk/messages/NimbMessageInfo.h"
#include "core/managers/BaseManager.h"
#include "liveops/news/Newspaper.h"

namespace NimbCore {
struct NimbNewspaperMessage;
}

namespace quimbrell {

class DataManager;
class MessageManager;
class NewspaperManager;
class SocialPlatformAchievementsManager;
class SpriteCollection;

// Builds the articles, from a definition or from what the mailbox brought.
class NewspaperFactory {
 public:
  explicit NewspaperFactory(const NewspaperManager& manager) : manager(manager) {}

  Newspaper Create(const NewspaperData& definition) const;
  Newspaper Create(const NimbNewspaperData& record) const;
  Newspaper Create(const NimbCore::NimbNewspaperMessage& message) const;

 private:
  const NewspaperManager& manager;
};

// The newspapers that reached the player: the story's, which live for the run, and the mailbox's (support
// letters, release news), which are saved until a popup takes them.
class NewspaperManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "Newspapers";
  static constexpr char SpritesId[] = "NewspaperSprites";

  const NewspaperData* GetNewspaperData(int id) const;
  const std::vector<NewspaperData>& Definitions() const;  // of the catalogue, empty without it
  Newspaper CreateNewspaperFromData(const NewspaperData& definition) const;
  void AddNewspaperToMailbox(Newspaper newspaper);
  // The first one that is equal to it.
  void RemoveNewspaper(const Newspaper& newspaper);
  void AddCutsceneNewspaperFromData(const NewspaperData& definition);
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;

  void OnMessageArrived(const NimbCore::MessageList& messages);

  std::vector<Newspaper> MailboxNewspapers;
  std::vector<Newspaper> CutsceneNewspapers;
  engine::Event<const Newspaper&> NewspaperArrived;

 private:
  bool CanInitialize() const override;
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void Dispose() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  engine::Inject<std::shared_ptr<SpriteCollection>> Sprites{SpritesId};
  engine::Inject<DataManager> dataManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<SocialPlatformAchievementsManager> achievements;

  std::shared_ptr<NewspaperCollection> collection;
  std::optional<NewspaperFactory> factory;
};

}  // namespace quimbrell
