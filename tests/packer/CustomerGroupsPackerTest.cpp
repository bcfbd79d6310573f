/*
 * Packs one catalogue of customer groups and four character templates, then reads the packed
 * collection back. The fixture's plan sends catalogues/ into the bundle named collections, which
 * is opened after Pack. Describe turns a group into one line of text, so a single comparison
 * covers name, id, event flag and customers.
 */
#include "characters/customers/CustomerGroup.h"
#include "engine/content/Bundle.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;

class CustomerGroupsPackerTest : public EngineTest {
 protected:
  ContentFolder content{R"(<Bundles><Bundle name="collections" from="catalogues/"/></Bundles>)"};
};

std::string Describe(const quimbrell::CustomerGroup& group) {
  return fmt::format("{} {} {} [{}]", group.Name, group.Id, group.EventOnly ? "event" : "-",
                     fmt::join(group.Customers, " "));
}

// Each customer template has a group of its own; what the catalogue says of several customers stays.
TEST_F(CustomerGroupsPackerTest, EveryCustomerTemplateGetsItsOwnGroupAndWrittenGroupsStay) {
  content.Write("catalogues/CustomerGroups.xml", R"(<CustomerGroupCollection name="CustomerGroups">
    <CustomerGroup Id="7" Name="Tom" EventOnly="true" Customers="5 6"/>
    <CustomerGroup Id="201" Name="TomAndAnna" Customers="101 102"/>
  </CustomerGroupCollection>)");
  const auto character = [&](std::string_view file, std::string_view name, int panel, std::string_view ai) {
    content.Write(file, fmt::format(R"(<Node name="{}" component="Character {}" CharacterPanelId="{}"/>)",
                                    name, ai, panel));
  };
  character("templates/Characters/Tom.xml", "Tom", 101, "CustomerAI");
  character("templates/Characters/AnnaEvent.xml", "AnnaEvent", 102, "CustomerAI");
  character("templates/Characters/Rez.xml", "Rez", 5, "CutsceneAI");
  character("templates/Elsewhere/Walter.xml", "Walter", 103, "CustomerAI");
  content.Pack();

  const auto groups =
      Bundle::Open(content.FileOf("collections"))->Load<quimbrell::CustomerGroupCollection>("CustomerGroups");
  ASSERT_TRUE(groups);
  std::vector<std::string> described;
  for (const auto& group : groups->CustomerGroups) described.push_back(Describe(group));
  // Tom's written group keeps its place and event flag, but its id 7 becomes 101 * 1000 and its
  // customers 5 6 become the panel id 101. Rez, with another AI, and Walter, outside
  // templates/Characters, get no group. The order counts too: the new group follows the written
  // ones.
  EXPECT_THAT(described, testing::ElementsAre("Tom 101000 event [101]", "TomAndAnna 201 - [101 102]",
                                              "AnnaEvent 102000 event [102]"));
}

}  // namespace
