/*
 * Makes newspapers from definitions, saved records and messages, and holds them in two lists, of
 * which the mailbox's is mirrored into the save. A message goes from OnMessageArrived through the
 * factory to AddNewspaperToMailbox, which saves it and fires NewspaperArrived, and then the
 * message is marked read and removed. SaveData rewrites the whole saved section from
 * MailboxNewspapers and LoadData rebuilds that list through the factory, so the factory has to
 * exist before loading or messages begin.
 */
#include "liveops/news/NewspaperManager.h"

#include "backend/sdk/Timestamp.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "data/logs/LogManager.h"
#include "data/store/DataManager.h"
#include "data/store/JsonSupport.h"
#include "engine/Engine.h"
#include "liveops/achievements/SocialPlatformAchievementsManager.h"
#include "liveops/news/SpriteCollection.h"
#include "social/MessageManager.h"

namespace quimbrell {

ENGINE_COMPONENT(NewspaperManager);

using NimbCore::MessageState;
using NimbCore::NimbMessageType;

namespace {

// An article has no id, so its content stands in for one. EpisodeNo, Order and the atlas names are
// left out of the test, because a reloaded article no longer has them.
bool SameNewspaper(const Newspaper& a, const Newspaper& b) {
  return a.Layout == b.Layout && a.Title == b.Title && a.Text == b.Text && a.SpriteName == b.SpriteName &&
         a.CreationTime == b.CreationTime;
}

}  // namespace

// Each call stamps the server's current time, so two articles made from one definition at
// different times are not equal for SameNewspaper.
Newspaper NewspaperFactory::Create(const NewspaperData& definition) const {
  // Story articles and letters are drawn from the areas' atlases, by the name of their id. The others keep
  // the name of their picture among the newspaper sprites, so that a saved one finds it again.
  const bool isFromAtlas =
      definition.Layout == NewspaperLayout::ZurudOriza || definition.Layout == NewspaperLayout::Letter;
  Newspaper newspaper{.Layout = definition.Layout,
                      .Title = definition.Title,
                      .Text = definition.Text,
                      .SpriteName = isFromAtlas ? "NewspaperArticles_" + std::to_string(definition.Id)
                                                : definition.SpriteName,
                      .EpisodeNo = definition.EpisodeNo,
                      .Order = definition.Order,
                      .BundleName = definition.Thumbnail.BundleName,
                      .AtlasName = definition.Thumbnail.AtlasName,
                      .Rewards = definition.Rewards,
                      .CreationTime = NimbCore::Timestamp::GetServerDateTime()};
  // An article from an atlas keeps a null Sprite here; NewspaperAtlasListener finds its picture by
  // SpriteName.
  if (!isFromAtlas) newspaper.Sprite = manager.GetSprite(definition.SpriteName);
  return newspaper;
}

// EpisodeNo, Order, BundleName and AtlasName are not restored and keep their defaults, which is
// why the atlas listener can meet an article with an empty AtlasName.
Newspaper NewspaperFactory::Create(const NimbNewspaperData& record) const {
  // A creation time that cannot be read is taken as now.
  const engine::DateTime created =
      NewspaperTime::FromText(record.CreationTime).value_or(NimbCore::Timestamp::GetServerDateTime());
  return {.Layout = static_cast<NewspaperLayout>(record.NewspaperLayout),
          .Title = record.Title,
          .Text = record.Text,
          .SpriteName = record.SpriteName,
          .Rewards = record.Rewards,
          .Sprite = manager.GetSprite(record.SpriteName),
          .CreationTime = created};
}

Newspaper NewspaperFactory::Create(const NimbCore::NimbNewspaperMessage& message) const {
  return Create(message.NimbNewspaperData.value_or(NimbNewspaperData{}));
}

bool NewspaperManager::CanInitialize() const {
  return BaseManager::CanInitialize() && dataManager->IsReady() && messageManager->IsReady();
}

engine::Routine NewspaperManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine NewspaperManager::InitializeManager() {
  factory.emplace(*this);
  // Loading comes before the subscription because LoadData clears the list and would drop an
  // article that had arrived by then.
  LoadData();
  messageManager->MessageArrived.Subscribe(this, &NewspaperManager::OnMessageArrived);
  SetManagerReady();
  co_return;
}

void NewspaperManager::Dispose() {
  BaseManager::Dispose();
  if (messageManager) messageManager->MessageArrived.Unsubscribe(this);
}

const std::vector<NewspaperData>& NewspaperManager::Definitions() const {
  // The result is a reference, so the empty list has to outlive the call.
  static const std::vector<NewspaperData> none;
  return collection ? collection->Newspapers : none;
}

// Points into the loaded collection, so it is not the caller's to free. Of two definitions with
// one id the first is found.
const NewspaperData* NewspaperManager::GetNewspaperData(int id) const {
  if (!collection) return nullptr;
  const auto found = std::ranges::find(collection->Newspapers, id, &NewspaperData::Id);
  return found == collection->Newspapers.end() ? nullptr : &*found;
}

Newspaper NewspaperManager::CreateNewspaperFromData(const NewspaperData& definition) const {
  return factory->Create(definition);
}

void NewspaperManager::AddNewspaperToMailbox(Newspaper newspaper) {
  MailboxNewspapers.push_back(std::move(newspaper));
  SaveData(true);
  // On disk before its message leaves the backend.
  dataManager->SaveNow();
  // The reference is to the list's own element: a handler that keeps the article has to copy it,
  // since a later push or erase can move or destroy it.
  NewspaperArrived.Fire(MailboxNewspapers.back());
}

void NewspaperManager::RemoveNewspaper(const Newspaper& newspaper) {
  const auto found = std::ranges::find_if(
      MailboxNewspapers, [&](const Newspaper& kept) { return SameNewspaper(kept, newspaper); });
  if (found != MailboxNewspapers.end()) MailboxNewspapers.erase(found);
  // Runs even when nothing matched; the list is then written unchanged.
  SaveData(true);
}

void NewspaperManager::AddCutsceneNewspaperFromData(const NewspaperData& definition) {
  engine::Log::Info(JsonSupport::Serialize(definition));
  CutsceneNewspapers.push_back(CreateNewspaperFromData(definition));
  // Each on its own: the second newspaper is the first to count.
  const std::size_t held = CutsceneNewspapers.size();
  using Ids = SocialPlatformAchievementConstants;
  // With 11 held the first two are reported, from 21 on all three, and again with each further
  // article.
  if (held > 1) achievements->ReportProgress(Ids::READ_1_NEWSPAPER, 100);
  if (held > 10) achievements->ReportProgress(Ids::READ_10_NEWSPAPER, 100);
  if (held > 20) achievements->ReportProgress(Ids::READ_20_NEWSPAPER, 100);
}

std::shared_ptr<engine::Sprite> NewspaperManager::GetSprite(const std::string& name) const {
  const std::shared_ptr<SpriteCollection>& sprites = *Sprites;
  // An unknown name gives the collection's last picture rather than null.
  return sprites ? sprites->GetSprite(name) : nullptr;
}

void NewspaperManager::OnMessageArrived(const NimbCore::MessageList& messages) {
  for (const auto& message : messages) {
    // The state test keeps a message that was already taken, and so marked read, from adding its
    // article twice.
    if (message->MessageType != NimbMessageType::NewspaperMessage || message->State != MessageState::New)
      continue;
    const auto payload = message->GetMessage<NimbCore::NimbNewspaperMessage>();
    // A message without its newspaper is only logged, and leaves the mailbox as a delivered one does.
    if (payload && payload->NimbNewspaperData) {
      AddNewspaperToMailbox(factory->Create(*payload));
    } else {
      LogManager::sendLogErrorEvent("Newspaper message " + message->MessageId + " holds no newspaper.",
                                    LogPriority::HIGH, "NewspaperManager", "OnMessageArrived");
    }
    message->ChangeState(MessageState::Read);
    messageManager->RemoveMessage(message, true);
  }
}

void NewspaperManager::SaveData(bool isImmediate) {
  // Until the manager is ready nothing is written, so an unfilled list cannot replace the saved
  // one.
  if (!IsReady()) return;
  const auto section = dataManager->GetData<NimbNewspapersData>();
  if (!section) return;
  section->Newspapers.clear();
  for (const Newspaper& newspaper : MailboxNewspapers)
    section->Newspapers.push_back(newspaper.ToNimbNewspaperData());
  dataManager->SetData(section, isImmediate);
}

void NewspaperManager::LoadData() {
  MailboxNewspapers.clear();
  const auto section = dataManager->GetData<NimbNewspapersData>();
  if (!section) return;
  for (const NimbNewspaperData& record : section->Newspapers)
    MailboxNewspapers.push_back(factory->Create(record));
}

}  // namespace quimbrell
