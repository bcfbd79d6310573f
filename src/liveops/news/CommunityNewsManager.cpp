/*
 * Joins the catalogue of announcements with the player's saved lists of seen and deleted ids.
 * Every query builds its items afresh, so a change to either list shows in the next call and there
 * is no cached result to refresh. Changes go into the two lists in memory first, and SaveData then
 * copies both into the player's section of the data store.
 */
#include "liveops/news/CommunityNewsManager.h"

#include "backend/sdk/NimbConfig.h"
#include "backend/sdk/Timestamp.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/news/SpriteCollection.h"

namespace quimbrell {

ENGINE_COMPONENT(CommunityNewsManager);
ENGINE_ASSET(CommunityNewsCollection);

void CommunityNewsData::Fields(engine::Archive& a) {
  a("Id", Id);
  a("NewspaperId", NewspaperId);
  a("Url", Url);
  a("ExpireDate", ExpireDate);
  a("Title", Title);
  a("Text", Text);
  a("SpriteName", SpriteName);
}

void CommunityNewsCollection::Fields(engine::Archive& a) { a("CommunityNews", CommunityNews); }

// LoadData reads from the data manager and Build asks the newspapers for articles, so both must be
// ready first.
bool CommunityNewsManager::CanInitialize() const {
  return BaseManager::CanInitialize() && dataManager->IsReady() && newspapers->IsReady();
}

engine::Routine CommunityNewsManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine CommunityNewsManager::InitializeManager() {
  // The saved ids come in before the manager is marked ready. SaveData does nothing until then, so
  // an early save cannot replace the stored lists with empty ones.
  LoadData();
  SetManagerReady();
  co_return;
}

CommunityNews CommunityNewsManager::Build(const CommunityNewsData& entry) const {
  // The sprite collection may be absent; the item is then built without a picture.
  const std::shared_ptr<SpriteCollection>& sprites = *Sprites;
  return {.Id = entry.Id,
          .NewspaperData = newspapers->GetNewspaperData(entry.NewspaperId),
          .Url = entry.Url.starts_with('/') ? NimbCore::NimbConfig::backendAddress + entry.Url : entry.Url,
          .ExpireDate = engine::DateTime(std::chrono::seconds(entry.ExpireDate)),
          .Title = entry.Title,
          .Text = entry.Text,
          .Sprite = sprites ? sprites->GetSprite(entry.SpriteName) : nullptr,
          .Seen = std::ranges::find(SeenCommunityNews, entry.Id) != SeenCommunityNews.end(),
          .Deleted = std::ranges::find(DeletedCommunityNews, entry.Id) != DeletedCommunityNews.end()};
}

std::vector<CommunityNews> CommunityNewsManager::GetActiveCommunityNews() const {
  std::vector<CommunityNews> active;
  if (!collection) return active;
  // Expiry follows the server's clock, not the device's. An item whose ExpireDate equals this
  // moment is already left out.
  const engine::DateTime now = NimbCore::Timestamp::GetServerDateTime();
  for (const CommunityNewsData& entry : collection->CommunityNews) {
    CommunityNews news = Build(entry);
    if (news.ExpireDate > now && !news.Deleted) active.push_back(std::move(news));
  }
  // Ids 3, 9, 5 come out as 9, 5, 3.
  std::ranges::stable_sort(active, std::greater{}, &CommunityNews::Id);
  return active;
}

std::vector<CommunityNews> CommunityNewsManager::GetUnseenCommunityNews() const {
  std::vector<CommunityNews> unseen = GetActiveCommunityNews();
  std::erase_if(unseen, [](const CommunityNews& news) { return news.Seen || !news.HasNewspaper(); });
  return unseen;
}

void CommunityNewsManager::SetNewsSeen(int id) {
  SeenCommunityNews.push_back(id);
  SaveData(true);
}

void CommunityNewsManager::DeleteNews(int id) {
  DeletedCommunityNews.push_back(id);
  // The seen mark is no longer needed, since a deleted id is dropped from the active list whether
  // seen or not.
  std::erase(SeenCommunityNews, id);
  SaveData(true);
}

void CommunityNewsManager::SaveData(bool isImmediate) {
  if (!IsReady()) return;
  const auto section = dataManager->GetData<NimbCommunityNewsData>();
  if (!section) return;
  section->SeenCommunityNews = SeenCommunityNews;
  section->DeletedCommunityNews = DeletedCommunityNews;
  dataManager->SetData(section, isImmediate);
}

void CommunityNewsManager::LoadData() {
  const auto section = dataManager->GetData<NimbCommunityNewsData>();
  if (!section) return;
  SeenCommunityNews = section->SeenCommunityNews;
  DeletedCommunityNews = section->DeletedCommunityNews;
}

}  // namespace quimbrell
