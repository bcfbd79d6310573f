/*
 * Packs one cutscene with a single faulty command at a time and expects an exception that names
 * the file, the line and what is missing. Each case gets a new folder with the same few items,
 * characters, animations, locators and texts, so the command is the only thing that changes
 * between cases.
 */
#include <gmock/gmock.h>

#include "tests/support/ContentFolder.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A cutscene that names what the content lacks stops the packing, with its file, line and reason.
TEST(StoryPackerTest, StopsAtACutsceneThatNamesWhatDoesNotExist) {
  struct Case {
    std::string command, reason;
  };
  // Where a command names several things, the others exist, so the reason can only come from the
  // one under test: Rez is a character, area 0 has locators, item 1 and story.b are there. In "a,
  // b" the first name is the cutscene itself, and the second keeps its leading space, since names
  // are split at the comma alone.
  const Case cases[] = {
      {R"(<SetBase ItemId="9" Visible="False"/>)", "no item '9'"},
      {R"(<CharacterWave CharacterName="Nobody"/>)", "no character 'Nobody'"},
      {R"(<CharacterPlayAnimation CharacterName="Rez" AnimationName="Juggle" Duration="1"/>)",
       "no animation 'Juggle'"},
      {R"(<CameraToPoint Duration="1" LocatorAreaId="0" LocatorName="Moon"/>)", "no locator 'Moon'"},
      {R"(<StartDialog DialogId="nothing"/>)", "the dialog 'nothing'"},
      {R"(<SubCutscene TaskGroupId="elsewhere"/>)", "the cutscene 'elsewhere'"},
      {R"(<RandomCutscene CutseneNames="a, b"/>)", "the cutscene ' b'"},
      {R"(<PointItem ItemId="1" FirstKey="no.such.key" SecondKey="story.b"/>)",
       "unknown text key 'no.such.key'"},
      {R"(<Juggle/>)", "no cutscene command 'Juggle'"},
  };
  for (const auto& [command, reason] : cases) {
    const ContentFolder content;
    content.Write("catalogues/Items.xml",
                  R"(<ItemDataCollection name="Items"><itemList id="1"/></ItemDataCollection>)");
    content.Write(
        "catalogues/Characters.xml",
        R"(<CharacterInfoCollection name="Characters"><Character Id="5" TemplateName="Rez"/></CharacterInfoCollection>)");
    content.Write(
        "catalogues/CharacterAnimations.xml",
        R"(<CharacterAnimationCollection name="CharacterAnimations"><Animation AnimationName="Wave"/></CharacterAnimationCollection>)");
    content.Write("templates/Locators.xml",
                  R"(<Assets><Template name="Prefabs/RuntimeLocators/Area0_processed_Locators">
      <Node><Node name="Door"/></Node></Template></Assets>)");
    content.Write("texts/story.xml", R"(<Texts><Text key="story.b" en="B" zh="乙"/></Texts>)");
    content.Write("cutscenes/a.xml",
                  "<Cutscenes><Cutscene name=\"a\">\n" + command + "</Cutscene></Cutscenes>");
    EXPECT_THAT([&] { content.Pack(); },
                ThrowsMessage<std::exception>(AllOf(HasSubstr("cutscenes/a.xml:2: "), HasSubstr(reason))))
        << command;
  }
}

}  // namespace
