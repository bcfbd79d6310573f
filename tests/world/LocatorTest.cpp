/*
 * Loads locator sets from markup by area and checks how they are indexed, how a group picks a
 * place to go, and who may hold it. The fixture mounts the content, adds the test templates and
 * puts a loader on a node; Load then asks the loader for an area's set and Group reaches one group
 * inside it. Complaints are part of the behaviour, so tests take them from the log and compare
 * their text.
 */
#include "world/locators/LocatorLoader.h"

#include "characters/character/Character.h"
#include "engine/content/PackedContent.h"
#include "tests/support/EngineTest.h"
#include "world/areas/AreaData.h"
#include "world/locators/MapAreaLocatorController.h"
#include "world/locators/MapLocator.h"
#include "world/locators/MapLocatorGroupComponent.h"

using namespace engine;
using namespace quimbrell;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

namespace {

// An area's locators: a table's seats, a bench to stand at, a flower bed to stroll to, and the spawn points.
constexpr std::string_view Locators = R"(
  <Template name="Prefabs/RuntimeLocators/Garden_processed_Locators">
    <Node component="MapAreaLocatorController">
      <Node name="CutsceneLocators">
        <MapLocator name="Gate" position="1 0 2"/>
        <Node name="Inner"><MapLocator name="Pond" position="3 0 4"/></Node>
        <MapLocator name="Shed" active="false"/>
      </Node>
      <Node name="AISpawnLocators">
        <Node name="Left" component="MapLocatorGroupComponent"><IdleWalkMapLocator position="-5 0 0"/></Node>
        <Node name="Right" component="MapLocatorGroupComponent"><IdleWalkMapLocator position="5 0 0"/></Node>
      </Node>
      <Node name="Items">
        <Node name="Table" component="MapLocatorGroupComponent">
          <ItemSitMapLocator name="Seat1"/><ItemSitMapLocator name="Seat2"/>
          <ItemPreSitMapLocator name="Before" position="2 0 1"/>
          <ItemStandMapLocator name="Aside" position="7 0 7"/>
        </Node>
        <Node name="Bed" component="MapLocatorGroupComponent">
          <IdleWalkMapLocator name="W1" position="1 0 0"/><IdleWalkMapLocator name="W2" position="2 0 0"/>
        </Node>
        <Node name="Empty" component="MapLocatorGroupComponent"/>
      </Node>
    </Node>
  </Template>
  <Template name="Prefabs/RuntimeLocators/Twice_processed_Locators">
    <Node component="MapAreaLocatorController">
      <Node name="CutsceneLocators"><MapLocator name="Door"/><Node><MapLocator name="Door"/></Node></Node>
    </Node>
  </Template>)";

class LocatorTest : public EngineTest {
 protected:
  LocatorTest() {
    PackedContent::MountEverything();
    AddMarkup(Locators);
    loader = Node::Create("Locators")->Add<LocatorLoader>();
  }

  // The area carries nothing but a template name, and the loader works out the rest: "Garden"
  // finds the template "Prefabs/RuntimeLocators/Garden_processed_Locators", whose root is then
  // named "Garden_Locators". The result is empty for an area with no such template.
  Ref<MapAreaLocatorController> Load(std::string templateName) {
    AreaData area;
    area.templateName = std::move(templateName);
    loader->LoadLocators(area);
    return loader->GetLocatorGroup(area);
  }
  // The path starts below the set's root, as in "Items/Table". It must exist, because the found
  // node is used without a check.
  static Ref<MapLocatorGroupComponent> Group(const Ref<MapAreaLocatorController>& set,
                                             std::string_view path) {
    return set->node->Find(path)->Get<MapLocatorGroupComponent>();
  }

  Ref<LocatorLoader> loader;
};

TEST_F(LocatorTest, ASetIndexesItsGroupsByKindAndItsCutsceneLocatorsByName) {
  const Ref<MapAreaLocatorController> set = Load("Garden");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->node->name, "Garden_Locators");
  EXPECT_EQ(set->GetLocatorGroupList(LocatorGroupTypes::AISpawnLocators).size(), 2u);
  EXPECT_TRUE(set->GetLocatorGroupList(LocatorGroupTypes::AIRezWalkLocators).empty()) << "a kind it lacks";
  // "Pond" lies one node deeper than "Gate", so the index reaches below the section's direct
  // children. Its parents add no offset, which leaves the position as written.
  EXPECT_EQ(set->GetLocator("Pond")->node->Position(), Vec3(3, 0, 4));
  EXPECT_TRUE(set->GetLocator("Shed")) << "inactive ones count";
  std::vector<std::string> names;
  for (const auto& locator : set->GetLocators()) names.push_back(locator->node->name);
  EXPECT_THAT(names, UnorderedElementsAre("Gate", "Pond", "Shed"));
  // An unknown name throws, whereas an unknown kind of group just gives an empty list.
  EXPECT_THROW(set->GetLocator("Nowhere"), Error);
  EXPECT_FALSE(Load("NoSuchArea")) << "an area without a set has none";
}

TEST_F(LocatorTest, TwoCutsceneLocatorsOfOneNameCannotBeIndexed) {
  // The two doors have different parents, so names have to be unique over the whole section. The
  // failure is logged as an exception and does not escape from Load.
  Load("Twice");
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre(HasSubstr("has two locators named Door")));
}

TEST_F(LocatorTest, AGroupWalksToItsPreSeatThenItsStandingSpotThenItsWalkSpots) {
  const Ref<MapAreaLocatorController> set = Load("Garden");
  const Ref<MapLocatorGroupComponent> table = Group(set, "Items/Table");
  // Two seats, one pre-seat and one standing spot make four.
  EXPECT_EQ(table->LocatorList.size(), 4u) << "filled from below when the template gives none";
  // Ten draws rule out a lucky pick: the pre-seat at (2, 0, 1) must win over the standing spot at
  // (7, 0, 7) each time.
  for (int draw = 0; draw < 10; ++draw) EXPECT_EQ(table->GetMoveLocation(), Vec3(2, 0, 1));
  EXPECT_EQ(table->GetItemStandLocator()->node->name, "Aside");
  EXPECT_TRUE(table->HasSitLocator());

  const Ref<MapLocatorGroupComponent> bed = Group(set, "Items/Bed");
  EXPECT_FALSE(bed->HasSitLocator());
  EXPECT_FALSE(bed->HasStandLocator());
  std::set<float> seen;
  // With two equally likely spots, forty draws miss one of them about once in 2^39 runs, so the
  // random choice does not make the test flaky.
  for (int draw = 0; draw < 40; ++draw) seen.insert(bed->GetMoveLocation()->x);
  EXPECT_EQ(seen, (std::set<float>{1, 2})) << "one of them at random";

  // A group with no locators yields no location and logs one error.
  EXPECT_FALSE(Group(set, "Items/Empty")->GetMoveLocation());
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre(HasSubstr("No locator found for: ")));
  EXPECT_FALSE(Group(set, "Items/Empty")->GetSitLocator());
  EXPECT_FALSE(table->IsReserved());
}

TEST_F(LocatorTest, AGroupIsHeldByOneCharacterWhoAloneMayLetItGo) {
  const Ref<MapLocatorGroupComponent> table = Group(Load("Garden"), "Items/Table");
  const Ref<Character> anna = Node::Create("Anna")->Add<Character>();
  const Ref<Character> ben = Node::Create("Ben")->Add<Character>();
  // Reserving takes the group's four locators together, which is why the refused attempt below
  // logs four messages, one for each seat.
  table->ReserveAll(anna);
  EXPECT_TRUE(table->IsReservedBy(anna));
  table->ReserveAll(ben);
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("this seat taken by Anna", "this seat taken by Anna",
                                                   "this seat taken by Anna", "this seat taken by Anna"));
  EXPECT_TRUE(table->IsReservedBy(anna));
  EXPECT_FALSE(table->IsReservedBy(ben));
  // Someone other than the holder changes nothing by letting go; the attempt is logged with both
  // names and the reservation stands.
  table->RelaseAll(ben);
  EXPECT_EQ(TakeLog(LogType::Error).front(), "this is not your seat:Benowner of this seat is:Anna");
  EXPECT_TRUE(table->IsReserved());
  table->RelaseAll(anna);
  EXPECT_FALSE(table->IsReserved());
  // The holder's own release adds no complaint to the log.
  EXPECT_THAT(TakeLog(LogType::Error), testing::IsEmpty());
  // Once released, the group can go to the character who was refused before.
  table->ReserveAll(ben);
  EXPECT_TRUE(table->IsReservedBy(ben));
}

}  // namespace
