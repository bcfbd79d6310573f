/*
 * Drives the contacts, cookbook and news pages and the pet name popup through their own buttons,
 * and checks what is shown, which badges go and what is stored. Most tests follow one path: unlock
 * or add something through a manager, open the page, click an item, then go back. Badges live in
 * the BadgeManager on two levels, one for a tab and one for a single item, and both are read
 * before and after the step that should clear them. The order of newspapers is tested without the
 * fixture, as it needs no manager.
 */
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/food/FoodManager.h"
#include "characters/screens/AssetTab.h"
#include "characters/screens/ContactsTab.h"
#include "characters/screens/CookbookTab.h"
#include "characters/screens/PetNameEnterPopup.h"
#include "characters/screens/PetNameEnterSignal.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/animation/Animator.h"
#include "engine/content/Template.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "liveops/news/NewsTab.h"
#include "liveops/news/NewspaperManager.h"
#include "social/MessageManager.h"
#include "tests/support/GameTest.h"

namespace quimbrell {
namespace {

// The tasks popup's page of contacts and cookbook, on a canvas of its own, over the real catalogues.
class ScreensTest : public GameTest {
 protected:
  // The order matters: the markup is what the canvas is made from, and the canvas with its
  // PopupContainer has to stand before the popup manager is told to update its own.
  void SetUp() override {
    Start<DataManager, BadgeManager, CharacterInfoManager, FoodManager, PopupManager>();
    AddMarkup(
        R"(<Canvas name="MainCanvas"><RectTransform name="PopupContainer" anchor="stretch"/></Canvas>)");
    canvas = engine::Instantiate("MainCanvas");
    Get<PopupManager>()->UpdatePopupCanvas(true);
  }

  // Makes a new page on the shared canvas and lets two frames pass before a test reads it. A
  // second call adds another page and leaves the first one there.
  engine::Ref<AssetTab> OpenPage() {
    const auto page = engine::Instantiate("AssetTabPage", canvas)->Get<AssetTab>();
    Step(2);
    return page;
  }
  // Gives null when no listed item has the template name. The tests use the result unchecked, so
  // ask only for a character that the page lists.
  static engine::Ref<ContactItem> Contact(const engine::Ref<AssetTab>& page, std::string_view templateName) {
    for (const auto& item : page->ContactsArea->Items())
      if (item->Character()->TemplateName == templateName) return item;
    return nullptr;
  }
  // Looks a food up by its id, not by its place in the list, and gives null when it is not there.
  static engine::Ref<CookbookItem> Food(const engine::Ref<AssetTab>& page, int id) {
    for (const auto& item : page->CookbookArea->Items())
      if (item->Data->Id == id) return item;
    return nullptr;
  }
  static std::string Shown(const engine::Ref<LocalizedLabelUI>& label) { return label->GetText(); }

  engine::Ref<engine::Node> canvas;
};

TEST_F(ScreensTest, ContactsListTheStoryCharactersAndOpenOnlyTheUnlockedOnes) {
  const auto badges = Get<BadgeManager>();
  // Character 6 is Mira: the badge with that number is the one that her item shows and that
  // opening her bio clears.
  Get<CharacterInfoManager>()->AddTaskUnlockedCharacter("6", true);
  // Asserted before the page opens, since the later check that this badge has gone would otherwise
  // pass without proving anything.
  ASSERT_TRUE(badges->HasBadge("taskpopup.contacts"));
  const auto page = OpenPage();
  ASSERT_EQ(page->Selected(), AssetTab::SelectedArea::Contacts);

  // The customers are not unlockable; the four are in the catalogue's order.
  std::vector<std::string> listed;
  for (const auto& item : page->ContactsArea->Items()) listed.push_back(item->Character()->TemplateName);
  EXPECT_EQ(listed, (std::vector<std::string>{"Rez", "Mira", "Duck", "Dog"}));
  // Showing the tab clears the tab's badge, while the badge of the character stays until her own
  // bio is opened.
  EXPECT_FALSE(badges->HasBadge("taskpopup.contacts"));
  EXPECT_FALSE(badges->HasBadge("taskpopup.asset"));
  EXPECT_TRUE(badges->HasBadge("taskpopup.contacts.character6"));

  // The duck was never unlocked: it is listed, but with its name hidden, and a click leaves the
  // bio closed.
  const auto duck = Contact(page, "Duck");
  EXPECT_FALSE(duck->IsUnlocked());
  EXPECT_FALSE(duck->NameContainer->IsActiveSelf());
  duck->Button->onClick.Fire();
  EXPECT_FALSE(page->ContactsArea->ContactsBio->node->IsActiveSelf());

  const auto mira = Contact(page, "Mira");
  EXPECT_TRUE(mira->IsBadgeShown());
  mira->Button->onClick.Fire();
  Step(2);
  const auto bio = page->ContactsArea->ContactsBio;
  EXPECT_TRUE(bio->node->IsActiveSelf());
  EXPECT_FALSE(page->ContactsArea->ListItemRect->node->IsActiveSelf());
  EXPECT_FALSE(badges->HasBadge("taskpopup.contacts.character6"));
  // The age goes through the same kind of label as the translated texts. "25" is set as its key,
  // and the label shows that key as it is.
  EXPECT_EQ(bio->CharacterAgeKey->LocalizationKey(), "25");
  EXPECT_EQ(Shown(bio->CharacterAgeKey), "25");
  EXPECT_EQ(bio->CharacterJobKey->LocalizationKey(), "characters.Mira.job");

  bio->BackButton->onClick.Fire();
  EXPECT_FALSE(bio->node->IsActiveSelf());
  EXPECT_TRUE(page->ContactsArea->ListItemRect->node->IsActiveSelf());
}

TEST_F(ScreensTest, TheCookbookShowsEachFoodsOwnTipsAndKeepsLockedFoodsClosed) {
  const auto foods = Get<FoodManager>();
  // Foods 1 and 2 are unlocked here and food 3 is left locked, which the click on it below relies
  // on.
  foods->AddTaskUnlockedFood(1, true);
  foods->AddTaskUnlockedFood(2, false);
  const auto badges = Get<BadgeManager>();
  ASSERT_TRUE(badges->HasBadge("taskpopup.cookbook"));
  const auto page = OpenPage();
  // A page opens on the contacts, so the cookbook has to be chosen before its items can be
  // checked.
  page->ChangeActiveTab(AssetTab::SelectedArea::Cookbook);
  Step(2);
  const auto cookbook = page->CookbookArea;
  // Locked foods are listed too, so the count is that of the whole catalogue and not of the two
  // unlocked.
  ASSERT_EQ(cookbook->Items().size(), foods->GetFoods().size());
  EXPECT_FALSE(badges->HasBadge("taskpopup.cookbook"));
  EXPECT_TRUE(badges->HasBadge("taskpopup.cookbook.food1"));
  EXPECT_TRUE(Food(page, 1)->Animator->IsIn(CookbookItem::UnlockedState));

  Food(page, 3)->Button->onClick.Fire();
  EXPECT_FALSE(cookbook->CookbookTip->node->IsActiveSelf());

  // Reads the rows anew at each call. After food 2 is opened, a row left over from food 1 would
  // make the count too high or put the wrong tip in front.
  const auto tips = [&] {
    return cookbook->CookbookTip->TipsScrollRect->content->node->GetAllInChildren<CookbookTipItem>();
  };
  Food(page, 1)->Button->onClick.Fire();
  Step();
  EXPECT_TRUE(cookbook->CookbookTip->node->IsActiveSelf());
  EXPECT_FALSE(badges->HasBadge("taskpopup.cookbook.food1"));
  EXPECT_EQ(tips().size(), foods->GetFood(1).Tips.size());
  EXPECT_EQ(cookbook->CookbookTip->FoodTitleKey->LocalizationKey(), foods->GetFood(1).Title);

  cookbook->CookbookTip->BackButton->onClick.Fire();
  Step();
  Food(page, 2)->Button->onClick.Fire();
  Step();
  EXPECT_EQ(tips().size(), foods->GetFood(2).Tips.size());
  EXPECT_EQ(tips().front()->Label->LocalizationKey(), foods->GetFood(2).Tips.front());
}

TEST_F(ScreensTest, APetNameIsStoredOnlyWhenChangedAndAnEmptyOneStoresTheDefaultKey) {
  const auto data = Get<DataManager>();
  std::vector<std::string> announced;
  // Keeps each announced name in the order of the signals, so the comparison at the end checks
  // their number as well as their content.
  Get<engine::SignalBus>()->Subscribe<PetNameEnterSignal>(
      canvas.Get(), [&](const PetNameEnterSignal& signal) { announced.push_back(signal.PetName); });
  // The pet type decides which stored name the popup edits: "Duck" goes to PetName and "Dog" to
  // DogName.
  const auto open = [&](const char* petType) {
    PetNameEnterPopupData request;
    request.PetType = petType;
    const auto popup = Get<PopupManager>()->Show<PetNameEnterPopup>(std::move(request));
    Step(2);
    return popup;
  };

  auto popup = open("Duck");
  // With nothing stored the field is empty. Confirming it stores the key "default.petname" and not
  // a translated text, and the signal carries that same key.
  EXPECT_EQ(popup->node->GetAllInChildren<engine::InputField>().front()->Text(), "");
  popup->OnOKClicked();
  EXPECT_EQ(data->GetData<NimbCommonData>()->PetName, "default.petname");
  // Closing may take some frames, so the test waits for it before it shows the same kind of popup
  // again.
  EXPECT_TRUE(RunUntil([&] { return !Get<PopupManager>()->IsOpen<PetNameEnterPopup>(); }));

  popup = open("Dog");
  popup->node->GetAllInChildren<engine::InputField>().front()->SetText("Biscuit");
  popup->OnEscapePressed();  // the back key confirms
  EXPECT_EQ(data->GetData<NimbCommonData>()->DogName, "Biscuit");
  // The two names are kept apart: naming the dog must leave the duck's name alone.
  EXPECT_NE(data->GetData<NimbCommonData>()->PetName, "Biscuit");
  EXPECT_TRUE(RunUntil([&] { return !Get<PopupManager>()->IsOpen<PetNameEnterPopup>(); }));

  // Opened again, the field holds the stored name; confirming it unchanged writes nothing but still tells.
  popup = open("Dog");
  EXPECT_EQ(popup->node->GetAllInChildren<engine::InputField>().front()->Text(), "Biscuit");
  popup->OnOKClicked();
  EXPECT_EQ(announced, (std::vector<std::string>{"default.petname", "Biscuit", "Biscuit"}));
}

TEST(NewsTabOrder, ByEpisodeNumberWithTextsThatAreNoNumberFirstThenByOrder) {
  const auto paper = [](std::string episode, int order) {
    return Newspaper{.EpisodeNo = episode, .Order = order};
  };
  // The input is out of order in each respect. Compared as text, "10" would come before "2"; as
  // numbers, 2 comes first. The two papers of episode 2 arrive with orders 2 and 1 and must change
  // places.
  std::vector<std::string> listed;
  for (const Newspaper& newspaper :
       NewsTab::Ordered({paper("10", 1), paper("2", 2), paper("x", 1), paper("2", 1)}))
    listed.push_back(fmt::format("{}.{}", newspaper.EpisodeNo, newspaper.Order));
  EXPECT_EQ(listed, (std::vector<std::string>{"x.1", "2.1", "2.2", "10.1"}));
}

// The story's newspapers of the run, by episode; the unread one is marked, and opens in full.
TEST_F(ScreensTest, TheNewsListTheStorysNewspapersAndOpenEachInFull) {
  Start<MessageManager, NewspaperManager>();
  const auto badges = Get<BadgeManager>();
  const auto newspapers = Get<NewspaperManager>();
  // This page is opened while no newspaper has been added, and its news button must be hidden. The
  // page opened further down is a new one.
  EXPECT_FALSE(OpenPage()->NewsButton->node->IsActiveSelf()) << "no news before the first";

  for (const int id : {5, 1}) newspapers->AddCutsceneNewspaperFromData(*newspapers->GetNewspaperData(id));
  // The test sets the badges itself, one for the tab and one for item 11 only, so that item 21
  // stands for a newspaper already read.
  badges->AddBadge("taskpopup.news");
  badges->AddBadge("taskpopup.news.item11");
  const auto page = OpenPage();
  ASSERT_TRUE(page->NewsButton->node->IsActiveSelf());
  page->NewsButton->onClick.Fire();
  Step(2);
  ASSERT_EQ(page->Selected(), AssetTab::SelectedArea::News);
  EXPECT_FALSE(page->ContactsArea->node->IsActiveSelf());
  EXPECT_FALSE(badges->HasBadge("taskpopup.news"));

  const auto news = page->NewsArea->Get<NewsTab>();
  // Names and items are gathered in one pass, so the same index means the same newspaper in both.
  // The assertion on the names also guards the indexing that follows.
  std::vector<std::string> listed;
  std::vector<engine::Ref<NewsItem>> items;
  for (const auto& entry : news->ListItemRect->content->node->Children()) {
    listed.push_back(entry->name);
    items.push_back(entry->Get<NewsItem>());
  }
  ASSERT_EQ(listed, (std::vector<std::string>{"NewsItem_11", "NewsItem_21"}));
  EXPECT_TRUE(items[0]->Badge->IsActiveSelf());
  EXPECT_FALSE(items[1]->Badge->IsActiveSelf());
  // The key is a constant of the class, the same for whichever newspaper the item shows.
  EXPECT_EQ(items[1]->NameLabel->LocalizationKey(), NewsItem::LocalizationKey);

  items[0]->Button->onClick.Fire();
  Step(2);
  // Opening the newspaper clears its badge in the manager and also the mark on the item that is
  // already on screen.
  EXPECT_FALSE(badges->HasBadge("taskpopup.news.item11"));
  EXPECT_FALSE(items[0]->Badge->IsActiveSelf());
  EXPECT_TRUE(news->NewsInfo->node->IsActiveSelf());
  EXPECT_FALSE(news->ListItemRect->node->IsActiveSelf());
  EXPECT_EQ(news->NewsInfo->TitleKey->LocalizationKey(), "newspaper.story.1.title");
  EXPECT_EQ(news->NewsInfo->ContentKey->LocalizationKey(), "newspaper.story.1.text");

  // The list and the full newspaper take turns: going back shows the first and hides the second.
  news->NewsInfo->BackButton->onClick.Fire();
  EXPECT_TRUE(news->ListItemRect->node->IsActiveSelf());
  EXPECT_FALSE(news->NewsInfo->node->IsActiveSelf());
}

}  // namespace
}  // namespace quimbrell
