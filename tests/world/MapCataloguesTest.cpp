/*
 * Runs the packer's catalogue check over a tiny map and compares its reports word for word. Check
 * wraps the records it is given in a catalogue beside a fixed area template, compiles both and
 * returns the messages, so a case consists of records and the lines expected for them.
 */
#include <gmock/gmock.h>

#include "engine/content/Markup.h"
#include "packer/MapItems.h"

namespace packer {
namespace {

using testing::ElementsAre;

// An area with one item of two skins, and catalogues that name it well and badly.
std::vector<std::string> Check(std::string_view catalogues) {
  // Area 9 holds "Lamp" with skins "A" and "B". The given records land in the third line of
  // Map.xml, and the expected line numbers count from there.
  const std::vector<engine::CompiledAsset> assets = engine::CompileMarkup({
      {"content/templates/Area9.xml", R"(<Template name="Area9"><Node>
         <Node name="Lamp" component="MapItemBase"><Node name="Visual" component="MapItemVisualController">
           <Node name="Skins" component="MapItemSkinController" MapItemSkinController._skinList="A B">
             <Node name="A"/><Node name="B"/>
           </Node>
         </Node></Node>
       </Node></Template>)"},
      {"content/catalogues/Map.xml", fmt::format(R"(<Assets>
         <AreaDataCollection name="Areas"><Area areaNo="9" templateName="Area9"/></AreaDataCollection>
         {}</Assets>)",
                                                 catalogues)},
  });
  std::vector<const engine::CompiledAsset*> markup;
  // The check takes pointers into assets, so that vector must stay as it is until the call
  // returns.
  for (const auto& asset : assets) markup.push_back(&asset);
  return CheckMapCatalogues(markup);
}

TEST(MapCataloguesTest, ARecordThatNamesWhatTheMapLacksIsReportedWhereItIsWritten) {
  // Skin index 1 is valid because indexes start at 0 and the lamp has two skins.
  EXPECT_THAT(Check(R"(
    <ItemDataCollection name="Items"><itemList id="1" areaNo="9" templateName="Lamp"/></ItemDataCollection>
    <SkinGroupCollection name="SkinGroups"><skinGroups itemId="1"><skinList index="1"/></skinGroups></SkinGroupCollection>
    <SkinSetCollection name="Skins"><skinSets id="1" itemIdList="1"/></SkinSetCollection>)"),
              testing::IsEmpty());

  EXPECT_THAT(
      Check(R"(
    <ItemDataCollection name="Items">
      <itemList id="1" areaNo="9" templateName="Lamp"/>
      <itemList id="2" areaNo="9" templateName="Sofa"/>
      <itemList id="3" areaNo="7" templateName="Lamp"/>
    </ItemDataCollection>
    <SkinGroupCollection name="SkinGroups">
      <skinGroups itemId="1"><skinList index="2"/></skinGroups>
      <skinGroups itemId="5"><skinList index="0"/></skinGroups>
    </SkinGroupCollection>
    <SkinSetCollection name="Skins"><skinSets id="4" itemIdList="1 2"/></SkinSetCollection>)"),
      ElementsAre("content/catalogues/Map.xml:6: item 2: the template Area9 has no \"Sofa\"",
                  "content/catalogues/Map.xml:7: item 3 is in area 7, which has no template",
                  "content/catalogues/Map.xml:10: item 1 has no skin 2: it has 2",
                  "content/catalogues/Map.xml:11: skins of item 5, which is not on the map",
                  "content/catalogues/Map.xml:13: the skin set 4 names item 2, which is not on the map"));
}

}  // namespace
}  // namespace packer
