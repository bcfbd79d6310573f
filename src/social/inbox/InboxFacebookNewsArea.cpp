/*
 * Fills the inbox's news list once, at OnStart, from what is available at that moment: a rewarded
 * video, a card for another game and the active community news. The area decides which cards to
 * make and hands each its data through Init; the cards then handle their own taps. The calendar
 * rules are static functions of a local time in seconds.
 */
#include "social/inbox/InboxFacebookNewsArea.h"

#include "backend/sdk/NimbConfig.h"
#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "host/Launcher.h"
#include "liveops/ads/AdManager.h"
#include "liveops/news/CommunityNewsManager.h"
#include "session/MockScoreManager.h"

namespace quimbrell {
namespace {

constexpr std::int64_t Day = 86400;
constexpr std::int64_t FirstWeek = 1543795200;  // 3 December 2018, 00:00, a Monday
constexpr int MoreGamesAction = 200231;

// Adds the device's offset from UTC to Unix time, so that dividing by Day counts local days. At
// 23:30 UTC with an offset of 3600 the result reads as 00:30 of the next day.
std::int64_t LocalNow() {
  const std::time_t now =
      std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch()).count();
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

}  // namespace

ENGINE_COMPONENT(InboxFacebookNewsArea);
ENGINE_COMPONENT(InboxItemMoreGames);
ENGINE_COMPONENT(InboxItemCommunityNews);

void InboxFacebookNewsArea::Fields(engine::Archive& a) {
  a("Content", Content);
  a("EmptyContainer", EmptyContainer);
  a("MoreGamesItem", MoreGamesItem);
  a("CommunityNewsItem", CommunityNewsItem);
  a("WatchAndWinItem", WatchAndWinItem);
}

// Weeks count from 1 and change on Monday at local midnight. FirstWeek itself gives 0 / 7 + 1 = 1,
// and seven days later 7 / 7 + 1 = 2. The time is expected to be FirstWeek or later.
int InboxFacebookNewsArea::WeekNumber(std::int64_t localSeconds) {
  return static_cast<int>((localSeconds - FirstWeek) / Day / 7) + 1;
}

// True from Monday to Wednesday of odd weeks, once the level is reached. Eight days after
// FirstWeek is a Tuesday of week 2, so false; fifteen days after is a Tuesday of week 3, so true.
bool InboxFacebookNewsArea::IsCrossPromotionDay(std::int64_t localSeconds, int level, int unlockLevel) {
  const std::int64_t weekday = ((localSeconds - FirstWeek) / Day) % 7;  // 0 is a Monday
  return weekday <= 2 && level >= unlockLevel && WeekNumber(localSeconds) % 2 == 1;
}

bool InboxFacebookNewsArea::IsCrossPromotionReady() {
  const std::int64_t now = LocalNow();
  // OnStart passes this number to the card, so the check has to run before the card is made.
  _weekNumber = WeekNumber(now);
  return IsCrossPromotionDay(now, scoreManager->GetLevel(),
                             configuration->GetIntConfiguration("UnlockLevel.CrossPromotion", 25));
}

void InboxFacebookNewsArea::OnStart() {
  if (ads->IsRewardAdReadyInAnnouncement()) engine::Instantiate(WatchAndWinItem, Content);
  if (IsCrossPromotionReady())
    engine::Instantiate<InboxItemMoreGames>(MoreGamesItem, Content)->Init(_weekNumber);
  if (communityNews->IsReady() &&
      scoreManager->GetLevel() >= configuration->GetIntConfiguration("CommunityNews.MinLevel", 27)) {
    for (const CommunityNews& news : communityNews->GetActiveCommunityNews())
      engine::Instantiate<InboxItemCommunityNews>(CommunityNewsItem, Content)->Init(news);
  }
  // Has to come after the cards are made, since it shows the empty notice by counting them.
  EmptyContainer->SetActive(Content->ChildCount() == 0);
}

void InboxItemMoreGames::Fields(engine::Archive& a) { a("PlayButton", PlayButton); }

void InboxItemMoreGames::Init(int weekNumber) {
  // Repeats the odd week rule of IsCrossPromotionDay, for a caller that has not checked it.
  if (weekNumber % 2 != 1) return node->DestroyNow();
  // The promoted game's store page, as the backend serves it.
  _url = NimbCore::NimbConfig::backendAddress + "/pages/store.html";
}

void InboxItemMoreGames::OnStart() {
  PlayButton->onClick.Subscribe(this, [this] {
    LogManager::LogAction(MoreGamesAction);
    host::Launcher::Get().OpenUrl(_url);
  });
}

void InboxItemCommunityNews::Fields(engine::Archive& a) {
  a("GoButton", GoButton);
  a("DeleteButton", DeleteButton);
  a("IconImage", IconImage);
  a("TitleLabel", TitleLabel);
  a("TextLabel", TextLabel);
}

void InboxItemCommunityNews::Init(const CommunityNews& news) {
  // The card keeps its own copy, so its tap handlers do not lean on the list being walked in
  // OnStart.
  _communityNews = std::make_shared<CommunityNews>(news);
}

void InboxItemCommunityNews::OnStart() {
  // A card without Init has no news to show and removes itself; the lines and handlers below all
  // read the news.
  if (!_communityNews) return node->Destroy();
  IconImage->SetSprite(_communityNews->Sprite);
  TitleLabel->SetLocalizationTextKey(_communityNews->Title);
  TextLabel->SetLocalizationTextKey(_communityNews->Text);
  GoButton->onClick.Subscribe(this, [this] { host::Launcher::Get().OpenUrl(_communityNews->Url); });
  DeleteButton->onClick.Subscribe(this, [this] {
    communityNews->DeleteNews(_communityNews->Id);
    node->Destroy();
  });
}

}  // namespace quimbrell
