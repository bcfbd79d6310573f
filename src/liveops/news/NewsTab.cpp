/*
 * Lists the story's newspapers and swaps the list for a single article when an entry is tapped.
 * The tab builds one entry per newspaper on start and hands itself to each; an entry reports its
 * tap to the tab, which fills the article view and shows it in place of the list. The back button
 * takes the same path in reverse. Badges are kept at two levels, one for the tab and one for each
 * entry.
 */
#include "liveops/news/NewsTab.h"

#include <algorithm>

#include "core/localization/LocalizedLabelUI.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "liveops/news/NewspaperAtlasListener.h"
#include "liveops/news/NewspaperManager.h"
#include "social/names/NameEnterPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(NewsInfo);
ENGINE_COMPONENT(NewsItem);
ENGINE_COMPONENT(NewsTab);

namespace {

constexpr char newsBadge[] = "taskpopup.news";
constexpr char newsItemBadge[] = "taskpopup.news.item";

// A text that is no number counts as episode 0.
int EpisodeNumber(const Newspaper& newspaper) {
  return engine::ParseNumber<int>(newspaper.EpisodeNo).value_or(0);
}

}  // namespace

// NewsInfo

void NewsInfo::Fields(engine::Archive& a) {
  a("NewsTab", NewsTab);
  a("BackButton", BackButton);
  a("TitleKey", TitleKey);
  a("ContentKey", ContentKey);
  a("NewsImage", NewsImage);
}

void NewsInfo::OnStart() {
  BackButton->onClick.Subscribe(this, [this] {
    // The tab sets this reference in its own OnStart; until then a press does nothing.
    if (NewsTab) NewsTab->OnBackClicked();
  });
}

void NewsInfo::SetData(const Newspaper& newspaper) {
  const auto common = dataManager->GetData<NimbCommonData>();
  const Replacements names = NameReplacements(common.get());
  TitleKey->SetLocalizationTextKey(newspaper.Title, names);
  ContentKey->SetLocalizationTextKey(newspaper.Text, names);
  const auto picture = atlases ? atlases->GetSprite(newspaper) : nullptr;
  NewsImage->SetSprite(picture);
  // With no picture the image's node is switched off, and a later article that has one switches it
  // on again.
  NewsImage->node->SetActive(static_cast<bool>(picture));
}

// NewsItem

void NewsItem::Fields(engine::Archive& a) {
  a("NewsImage", NewsImage);
  a("NameLabel", NameLabel);
  a("Button", Button);
  a("Badge", Badge);
}

void NewsItem::Init(const Newspaper& newspaper, engine::Ref<NewsTab> tab) {
  // Kept as a copy, because the tab passes an element of a temporary list that is gone by the time
  // of a tap.
  _news = newspaper;
  _newsTab = tab;
  node->name = fmt::format("NewsItem_{}{}", newspaper.EpisodeNo, newspaper.Order);
  NewsImage->SetSprite(atlases ? atlases->GetSprite(newspaper) : nullptr);
  NameLabel->SetLocalizationTextKey(LocalizationKey, {"EpisodeNo", newspaper.EpisodeNo});
  // Episode "3" with order 2 gives "taskpopup.news.item32". OnClick clears the badge under this
  // same name.
  _badgeName = fmt::format("{}{}{}", newsItemBadge, newspaper.EpisodeNo, newspaper.Order);
  Badge->SetActive(badgeManager->HasBadge(_badgeName));
  Button->onClick.Subscribe(this, &NewsItem::OnClick);
}

void NewsItem::OnClick() {
  badgeManager->ClearBadge(_badgeName);
  Badge->SetActive(false);
  if (_newsTab) _newsTab->OnNewsItemClicked(_news);
}

// NewsTab

void NewsTab::Fields(engine::Archive& a) {
  a("ListItemRect", ListItemRect);
  a("NewsInfo", NewsInfo);
  a("NewsItemTemplate", NewsItemTemplate);
}

std::vector<Newspaper> NewsTab::Ordered(std::vector<Newspaper> newspapers) {
  // Entries written as episode/order, 2/2, 1/5, 2/1, become 1/5, 2/2, 2/1 here and 1/5, 2/1, 2/2
  // after the grouping below.
  std::ranges::stable_sort(newspapers, {}, EpisodeNumber);
  // Grouped by the episode's text, in the order each first appears, and each group by its order.
  std::vector<std::string> episodes;
  for (const Newspaper& newspaper : newspapers) {
    // Texts are compared, not numbers: "0" and "intro" both count as 0 but form separate groups.
    if (std::ranges::find(episodes, newspaper.EpisodeNo) == episodes.end())
      episodes.push_back(newspaper.EpisodeNo);
  }
  std::vector<Newspaper> ordered;
  for (const std::string& episode : episodes) {
    const std::size_t first = ordered.size();
    std::ranges::copy_if(newspapers, std::back_inserter(ordered),
                         [&](const Newspaper& newspaper) { return newspaper.EpisodeNo == episode; });
    // Sorts only the part just appended, so the groups before it keep their places.
    std::stable_sort(ordered.begin() + static_cast<std::ptrdiff_t>(first), ordered.end(),
                     [](const Newspaper& a, const Newspaper& b) { return a.Order < b.Order; });
  }
  return ordered;
}

void NewsTab::OnStart() {
  NewsInfo->NewsTab = this;
  ListItemRect->node->SetActive(true);
  NewsInfo->node->SetActive(false);
  for (const Newspaper& newspaper : Ordered(newspapers->CutsceneNewspapers)) {
    // Created inactive, so that Init has filled the entry before it is activated.
    const auto item =
        engine::InstantiateInactive(NewsItemTemplate, ListItemRect->content->node)->Get<NewsItem>();
    item->Init(newspaper, this);
    item->node->SetActive(true);
  }
  // Opening the tab clears only the tab's own badge; an entry keeps its mark until it is tapped.
  badgeManager->ClearBadge(newsBadge);
}

void NewsTab::OnNewsItemClicked(const Newspaper& newspaper) {
  NewsInfo->SetData(newspaper);
  ListItemRect->node->SetActive(false);
  NewsInfo->node->SetActive(true);
}

void NewsTab::OnBackClicked() {
  ListItemRect->node->SetActive(true);
  NewsInfo->node->SetActive(false);
}

void NewsTab::OnDisable() {
  // Leaving the tab closes an open article, so it returns on the list. Both references are checked
  // because OnBackClicked uses them unchecked.
  if (ListItemRect && NewsInfo) OnBackClicked();
}

}  // namespace quimbrell
