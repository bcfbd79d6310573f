#pragma once

#include "core/managers/BaseManager.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

class DataManager;
class NewspaperManager;
class SpriteCollection;
struct NewspaperData;

struct CommunityNewsData {
  void Fields(engine::Archive& a);

  int Id = 0;  // larger is newer
  int NewspaperId = 0;
  std::string Url;
  std::int64_t ExpireDate = 0;  // Unix seconds
  std::string Title;            // translation keys of the inbox's entry
  std::string Text;
  std::string SpriteName;  // in the newspaper sprites
};

class CommunityNewsCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;

  std::vector<CommunityNewsData> CommunityNews;
};

// One announcement, as it stands for this player.
struct CommunityNews {
  bool HasNewspaper() const { return NewspaperData != nullptr; }

  int Id = 0;
  const quimbrell::NewspaperData* NewspaperData = nullptr;
  std::string Url;
  engine::DateTime ExpireDate{};
  std::string Title;
  std::string Text;
  std::shared_ptr<engine::Sprite> Sprite;
  bool Seen = false;
  bool Deleted = false;
};

// The community's announcements, and which of them the player has seen in a popup or deleted in the inbox.
class CommunityNewsManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "CommunityNews";

  // Not expired and not deleted, newest first.
  std::vector<CommunityNews> GetActiveCommunityNews() const;
  // Of those, the ones with an article that no popup has shown yet.
  std::vector<CommunityNews> GetUnseenCommunityNews() const;
  void SetNewsSeen(int id);
  void DeleteNews(int id);

  std::vector<int> SeenCommunityNews;
  std::vector<int> DeletedCommunityNews;

 private:
  bool CanInitialize() const override;
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;
  CommunityNews Build(const CommunityNewsData& entry) const;

  engine::Inject<std::shared_ptr<SpriteCollection>> Sprites{"NewspaperSprites"};
  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<DataManager> dataManager;

  std::shared_ptr<CommunityNewsCollection> collection;
};

}  // namespace quimbrell
