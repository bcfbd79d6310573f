#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/coins/TableCoin.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerAI.h"
#include "characters/customers/CustomerGroup.h"
#include "characters/customers/CustomerManager.h"
#include "characters/seating/SeatingManager.h"
#include "characters/seating/Table.h"
#include "engine/base/Random.h"
#include "engine/scene/Scenes.h"
#include "story/cutscenes/CutsceneManager.h"
#include "tests/characters/CafeTest.h"
#include "world/locators/MapLocatorGroupComponent.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {
namespace {

// A table for two, with a dish spot by each seat, and a door at the far corner.
constexpr std::string_view TableForTwo = R"(
  <Node name="Table1" position="2 0 2" component="Table" ChairGroup="Chairs">
    <Node name="Chairs" component="ChairGroup" Table="Table1" LocatorGroups="SeatA SeatB"/>
    <Node name="SeatA" component="MapLocatorGroupComponent" position="-0.9 0 0">
      <Node name="Sit" component="ItemSitMapLocator" position="0 0.45 0" euler="0 90 0"/>
      <Node name="PreSit" component="ItemPreSitMapLocator" position="-0.5 0 0"/>
      <Node name="Dish" component="ItemDishLocator SphereCollider" position="0.5 0.8 0" radius="0.1"/>
    </Node>
    <Node name="SeatB" component="MapLocatorGroupComponent" position="0.9 0 0">
      <Node name="Sit" component="ItemSitMapLocator" position="0 0.45 0" euler="0 -90 0"/>
      <Node name="PreSit" component="ItemPreSitMapLocator" position="0.5 0 0"/>
      <Node name="Dish" component="ItemDishLocator SphereCollider" position="-0.5 0.8 0" radius="0.1"/>
    </Node>
  </Node>
  <Node name="Door" component="MapLocatorGroupComponent" position="-5 0 -5"><Node name="In"/></Node>)";

class CustomersTest : public CafeTest {
 protected:
  void SetUp() override {
    Start<CustomerGroupDataManager>();
    // Counts left from an earlier main scene.
    for (CustomerGroup& group : Groups()) group.BusyCharacterCount = 2;
    Open(TableForTwo);
    table = engine::Scenes::FindNode("Table1")->Get<Table>();
    Scene<SeatingManager>()->AddTables({table});
    customers = Scene<CustomerManager>();
    customers->SetSpawnPoints({engine::Scenes::FindNode("Door")->Get<MapLocatorGroupComponent>()});
  }

  std::vector<CustomerGroup>& Groups() {
    return Get<CustomerGroupDataManager>()->GetCollection()->CustomerGroups;
  }
  CustomerGroup& Group(const std::string& name) {
    return *std::ranges::find(Groups(), name, &CustomerGroup::Name);
  }
  int LeastBusy() {
    return std::ranges::min(Groups(), {}, &CustomerGroup::BusyCharacterCount).BusyCharacterCount;
  }

  engine::Ref<Table> table;
  engine::Ref<CustomerManager> customers;
};

TEST_F(CustomersTest, ANewMainSceneStartsEveryGroupFree) {
  for (const CustomerGroup& group : Groups()) EXPECT_EQ(group.BusyCharacterCount, 0) << group.Name;
  EXPECT_EQ(Scene<CustomerGroupManager>()->GetMaxAvailableCustomerGroup(), 2);
  EXPECT_FALSE(Scene<CustomerGroupManager>()->GetAvailabeRandomGroupFor(0));
}

// The packer gives every customer of the shipped characters a group of its own; the groups of several stay.
TEST_F(CustomersTest, TheShippedCatalogueHasAGroupForEachCustomerBesideTheGroupsOfSeveral) {
  size_t single = 0;
  for (const CharacterInfo& info : Get<CharacterInfoManager>()->GetCharacters()) {
    const auto own = std::ranges::find(Groups(), info.TemplateName, &CustomerGroup::Name);
    if (!info.IsCustomer) {
      EXPECT_EQ(own, Groups().end()) << info.TemplateName;
      continue;
    }
    ASSERT_NE(own, Groups().end()) << info.TemplateName;
    EXPECT_EQ(own->Id, std::stoi(info.Id) * 1000);
    EXPECT_EQ(own->Customers, std::vector{std::stoi(info.Id)});
    EXPECT_FALSE(own->EventOnly);
    ++single;
  }
  EXPECT_EQ(single, 4u);
  EXPECT_EQ(
      std::ranges::count_if(Groups(), [](const CustomerGroup& group) { return group.Customers.size() > 1; }),
      3);
}

TEST_F(CustomersTest, ASeatedGroupFillsTheTableAndCountsItsCharactersBusyOnce) {
  customers->SpawnCustomerGroup(Group("TomAndAnna"), true);
  Step(3);
  EXPECT_EQ(table->SittingCustomerCount, 2);
  EXPECT_TRUE(table->IsReserved());
  EXPECT_EQ(table->GetSuitableChairCount(), 0);
  EXPECT_EQ(Group("Tom").BusyCharacterCount, 1);
  EXPECT_EQ(Group("TomAndAnna").BusyCharacterCount, 2);
  EXPECT_EQ(customers->CalculateCustomerLimit(10, false), 0);  // no seat is left

  // Told twice in one frame to go, a customer goes once.
  const auto tom = customers->GetActiveCustomers().front();
  customers->DestroyCustomer(tom);
  customers->DestroyCustomer(tom);
  Step(2);
  EXPECT_EQ(customers->GetCustomerCount(), 1);
  EXPECT_EQ(Group("Tom").BusyCharacterCount, 0);
  EXPECT_EQ(Group("TomAndAnna").BusyCharacterCount, 1);
  EXPECT_EQ(table->SittingCustomerCount, 1);
  EXPECT_GE(LeastBusy(), 0);
}

// A story character that a cutscene seats where a customer was removed in the same frame, as the instant form
// of its sit does, holds the seat, although the customer only goes at the end of the frame.
TEST_F(CustomersTest, ARemovedCustomersSeatIsFreeAtOnce) {
  customers->SpawnCustomerGroup(Group("Tom"), true);
  Step(3);
  const auto tom = customers->GetActiveCustomers().front();
  const auto seat = tom->GetAI()->GetCurrentLocator();
  ASSERT_TRUE(seat);
  const auto rez = Create("Rez");
  ASSERT_TRUE(rez->GetAI());
  customers->DestroyCustomer(tom);
  EXPECT_FALSE(seat->IsReserved());
  rez->GetAI()->InstantSit(seat, "Sit");
  Step(2);
  EXPECT_TRUE(rez->GetAI()->IsSitting());
  EXPECT_TRUE(seat->IsReservedBy(rez));
  EXPECT_EQ(table->SittingCustomerCount, 0);
  EXPECT_EQ(table->GetSuitableChairCount(), 1);
}

TEST_F(CustomersTest, AGroupThatGoesBeforeSittingFreesItsTable) {
  customers->SpawnCustomerGroup(Group("TomAndAnna"), false);
  Step(5);
  EXPECT_TRUE(table->IsReserved());
  EXPECT_EQ(customers->GetCustomerCount(), 2);
  ASSERT_TRUE(engine::Scenes::FindNode("CustomerGroup201"));
  // A cutscene takes the customers that walk, both in one frame, and their group's object with them.
  engine::Container::Current()->Signals().Fire(CutsceneSignal{true});
  Step(2);
  EXPECT_EQ(customers->GetCustomerCount(), 0);
  EXPECT_FALSE(engine::Scenes::FindNode("CustomerGroup201"));
  EXPECT_FALSE(table->IsReserved());
  EXPECT_EQ(table->GetSuitableChairCount(), 2);
  EXPECT_GE(LeastBusy(), 0);
  EXPECT_TRUE(customers->IsPaused());
}

// The first area's café holds one customer, and every single customer's own group is busy: only pairs are
// free, which fit no check. Once a single customer is free again it walks in at the next check.
TEST_F(CustomersTest, ASpawnCheckThatFindsNoGroupIsSkippedAndTheNextOneSpawns) {
  for (const char* single : {"Tom", "Anna", "Walter", "Lily"}) Group(single).BusyCharacterCount = 1;
  ASSERT_EQ(customers->GetMaxCustomerCount(), 1);
  ASSERT_EQ(customers->CalculateCustomerLimit(10, true), 1);
  customers->StartWorking();  // checks now and every 5 s
  const float started = customers->GetLastSpawnTime();
  EXPECT_EQ(customers->GetCustomerCount(), 0);
  RunFor(42.5);  // past any spawn period (at most 28 s here): the checks from then on find no group
  EXPECT_EQ(customers->GetCustomerCount(), 0);
  EXPECT_EQ(customers->GetLastSpawnTime(), started);  // and put off no later spawn
  Group("Tom").BusyCharacterCount = 0;
  RunFor(4);  // the check at 45 s
  ASSERT_EQ(customers->GetCustomerCount(), 1);
  EXPECT_EQ(customers->GetActiveCustomers().front()->node->name, "Tom0");
}

TEST_F(CustomersTest, CustomersWalkInSitAndLeaveWhenTheirTimeIsUp) {
  customers->SpawnCustomerGroup(Group("WalterAndLily"), false);
  ASSERT_TRUE(RunUntil([&] { return table->SittingCustomerCount == 2; }, 30));
  for (const auto& customer : customers->GetActiveCustomers()) {
    EXPECT_EQ(customer->node->Get<CustomerAI>()->GetState(), CustomerAI::State::ItemSitAction);
    EXPECT_TRUE(customer->IsSitting());
  }
  EXPECT_GE(table->GetSitDuration(), 40);
  EXPECT_LE(table->GetSitDuration(), 80);
  // Seated customers stay through a cutscene.
  engine::Container::Current()->Signals().Fire(CutsceneSignal{true});
  Step(2);
  EXPECT_EQ(customers->GetCustomerCount(), 2);
  engine::Container::Current()->Signals().Fire(CutsceneSignal{false});
  ASSERT_TRUE(RunUntil([&] { return customers->GetCustomerCount() == 0; }, 120));
  EXPECT_EQ(table->SittingCustomerCount, 0);
  EXPECT_FALSE(table->IsReserved());
  EXPECT_GE(LeastBusy(), 0);
}

// A seated customer that shows a tip balloon holds its table until the balloon is opened. Choosing a look
// sends it away unopened, and the next group at that table still goes when its time is up.
TEST_F(CustomersTest, ATableHeldForATipBalloonLetsItsNextGroupGoOnceTheBalloonsCustomerHasGone) {
  customers->SpawnCustomerGroup(Group("Tom"), true);
  Step(3);
  ASSERT_EQ(table->SittingCustomerCount, 1);
  table->SetForceSit(true);  // as the tip level's check does for the balloon's customer
  engine::Container::Current()->Signals().Fire(SkinSelectionSignal{.IsInSelectionMode = true});
  Step(2);
  engine::Container::Current()->Signals().Fire(SkinSelectionSignal{.IsInSelectionMode = false});
  Step(2);
  ASSERT_EQ(customers->GetCustomerCount(), 0);
  ASSERT_EQ(table->SittingCustomerCount, 0);

  customers->SpawnCustomerGroup(Group("Anna"), true);
  Step(3);
  ASSERT_EQ(table->SittingCustomerCount, 1);
  EXPECT_TRUE(RunUntil([&] { return customers->GetCustomerCount() == 0; }, 120));
  EXPECT_EQ(table->SittingCustomerCount, 0);
  EXPECT_FALSE(table->IsReserved());
}

// Customers come and go as the cosmetic source and the café's frames have it, and a window draws both
// otherwise than a run without one: the spots that they take and the coins that they leave draw from the
// cosmetic source too, or a window's next level got other boards than the same run without a window.
TEST_F(CustomersTest, AVisitAndTheCoinsThatItLeavesLeaveTheSharedSourceAsItWas) {
  engine::Random::Seed(7);
  customers->SpawnCustomerGroup(Group("WalterAndLily"), false);
  ASSERT_TRUE(RunUntil([&] { return table->SittingCustomerCount == 2; }, 30));
  ASSERT_TRUE(RunUntil([&] { return customers->GetCustomerCount() == 0; }, 120));
  ASSERT_TRUE(table->GetTableCoin());
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), engine::RandomSource(7).Range(0, 1 << 30));
}

// The coins that wait on the tables at a start come once in a few hours of the game's clock, and a window's
// loads take more of its frames, so a window reaches that hour at another start than a run without one.
TEST_F(CustomersTest, TheCoinsThatWaitAtAStartLeaveTheSharedSourceAsItWas) {
  const auto coins = Scene<TableCoinManager>();
  coins->Reset();
  ASSERT_TRUE(coins->IsStartupRewardReady());
  engine::Random::Seed(7);
  coins->PlaceStartupReward();
  EXPECT_EQ(table->GetCoin(), coins->StartupRewardCoin);
  EXPECT_FALSE(coins->IsStartupRewardReady());
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), engine::RandomSource(7).Range(0, 1 << 30));
}

TEST_F(CustomersTest, ATablesCoinsAreCollectedOnlyWhileNobodySitsThere) {
  const auto coins = Scene<TableCoinManager>();
  table->AddCoin(2);
  ASSERT_TRUE(table->GetTableCoin());
  EXPECT_TRUE(table->GetTableCoin()->IsShown());
  EXPECT_EQ(coins->GetCoinsOnTable(), 2);

  table->SetValues(&Group("Tom"), 60);
  table->OnSit();
  EXPECT_EQ(coins->GetCoinsOnTable(), 0);
  EXPECT_FALSE(table->GetTableCoin()->IsShown());
  table->CollectCoin();  // the pile is hidden under the plates: nothing is taken
  EXPECT_EQ(coins->GetCoinsOnTable(), 0);
  EXPECT_EQ(coins->GetDailyCollectedCoin(), 0);

  // The new drop takes the old pile's place: a table that held coins gets one or two.
  table->OnStand();
  const int pile = table->GetCoin();
  EXPECT_GE(pile, 1);
  EXPECT_LE(pile, 2);
  EXPECT_EQ(coins->GetCoinsOnTable(), pile);
  EXPECT_TRUE(table->GetTableCoin()->IsShown());
  table->CollectCoin();
  table->CollectCoin();  // the second tap finds nothing
  EXPECT_EQ(coins->GetDailyCollectedCoin(), pile);
  EXPECT_EQ(coins->GetCoinsOnTable(), 0);
  EXPECT_LE(coins->GetDailyCollectedCoin(), coins->DailyMaxCoin);
}

TEST_F(CustomersTest, TheDailyCapBoundsEveryDrop) {
  const auto coins = Scene<TableCoinManager>();
  coins->OnCustomerStand(14);  // put on tables, then taken
  coins->OnCollectCoin(14);
  for (int i = 0; i < 50; ++i) EXPECT_LE(table->CalculateCoinAmount(), 1);
  coins->OnCustomerStand(1);
  coins->OnCollectCoin(1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(table->CalculateCoinAmount(), 0);
  EXPECT_FALSE(coins->IsCoinAvailable());
  // A cap lowered below what was collected today leaves no room, and no pile below zero.
  coins->DailyMaxCoin = 10;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(table->CalculateCoinAmount(), 0);
  table->SetCoin(table->CalculateCoinAmount());
  EXPECT_EQ(table->GetCoin(), 0);
  EXPECT_EQ(coins->GetCoinsOnTable(), 0);
}

// The pile under a seated group's plates leaves the day's count; when the group goes, the table's new drop
// takes its place within what the day has left, so the table never brings back more than the cap allows.
TEST_F(CustomersTest, ThePileUnderThePlatesIsReplacedByADropWithinTheDailyCap) {
  const auto coins = Scene<TableCoinManager>();
  table->AddCoin(14);
  table->SetValues(&Group("Tom"), 60);
  table->OnSit();
  EXPECT_EQ(coins->GetCoinsOnTable(), 0);
  EXPECT_EQ(coins->GetAvailableCoinAmount(), coins->DailyMaxCoin);
  coins->OnCustomerStand(14);  // drops on other tables leave room for one coin
  table->OnStand();
  EXPECT_EQ(table->GetCoin(), 1);  // a table that held coins always gets some, here the one left
  EXPECT_EQ(coins->GetCoinsOnTable(), 15);
  EXPECT_EQ(coins->GetAvailableCoinAmount(), 0);
}

// A stool of two looks, each with its seat and the spot where a dish lies; the second is put away.
constexpr std::string_view StoolOfTwoLooks = R"(
  <Node name="Stool" position="-2 0 2" component="Table" ChairGroup="StoolSeats">
    <Node name="StoolSeats" component="ChairGroup" Table="Stool" LocatorGroups="RedSeat MintSeat"/>
    <Node name="Red">
      <Node name="RedSeat" component="MapLocatorGroupComponent">
        <Node name="Sit" component="ItemSitMapLocator" position="0 0.45 0"/>
        <Node name="Dish" component="ItemDishLocator" position="0 0.8 0.5"/>
      </Node>
    </Node>
    <Node name="Mint" active="false">
      <Node name="MintSeat" component="MapLocatorGroupComponent">
        <Node name="Sit" component="ItemSitMapLocator" position="0 0.45 0"/>
        <Node name="Dish" component="ItemDishLocator" position="0 0.8 -0.5"/>
      </Node>
    </Node>
  </Node>)";

class TableLooksTest : public CafeTest {};

// Choosing another look for a table puts its old look away at once, seats and coin with it.
TEST_F(TableLooksTest, ATablesCoinsMoveToTheLookChosenForIt) {
  Open(StoolOfTwoLooks);
  const auto stool = engine::Scenes::FindNode("Stool")->Get<Table>();
  stool->AddCoin(2);
  const auto coin = stool->GetTableCoin();
  ASSERT_TRUE(coin);
  ASSERT_TRUE(coin->node->IsActive());

  auto& signals = engine::Container::Current()->Signals();
  signals.Fire(SkinSelectionSignal{.IsInSelectionMode = true});
  stool->node->Find("Red")->SetActive(false);
  stool->node->Find("Mint")->SetActive(true);
  Step();
  signals.Fire(SkinSelectionSignal{.IsInSelectionMode = false});
  Step();
  EXPECT_EQ(stool->GetTableCoin(), coin);
  EXPECT_TRUE(coin->node->IsActive());
  EXPECT_TRUE(coin->IsShown());
  EXPECT_LT(glm::distance(coin->node->Position(), engine::Vec3(-2, 0.8f, 1.5f)), 1e-4f);
  stool->CollectCoin();
  EXPECT_EQ(Scene<TableCoinManager>()->GetDailyCollectedCoin(), 2);
  EXPECT_FALSE(coin->IsShown());
}

}  // namespace
}  // namespace quimbrell
