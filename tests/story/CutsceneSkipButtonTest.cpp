/*
 * Checks that, at level two or below, the skip button appears in a cutscene only while the quest
 * is active and goes away when the cutscene ends.
 */
#include "engine/content/Template.h"
#include "session/MockScoreManager.h"
#include "story/cutscenes/CutsceneSkipButton.h"
#include "tests/story/StoryQuestTest.h"

namespace quimbrell {
namespace {

class CutsceneSkipButtonTest : public StoryQuestTest {};

TEST_F(CutsceneSkipButtonTest, UpToLevelTwoTheButtonShowsOnlyWhileAQuestIsActive) {
  LoadStory();
  while (manager->IsAnyCutsceneRunning()) EndCutscene();
  const auto button = engine::Instantiate("CutsceneSkipButton", engine::Scenes::FindNode("DialogCanvas"));
  Step();
  ASSERT_LE(Get<MockScoreManager>()->GetLevel(), 2);
  ASSERT_FALSE(button->IsActive());

  // The same cutscene plays in both passes, so nothing but the quest's state can explain the
  // different result.
  for (const auto [state, shown] : {std::pair{QuestStateType::New, false}, {QuestStateType::Active, true}}) {
    SCOPED_TRACE(engine::EnumName(state));
    QuestOf(1).QuestState = state;
    manager->PlayCutsceneByName("post11");
    EXPECT_EQ(button->IsActive(), shown);
    EndCutscene();
    EXPECT_FALSE(button->IsActive());
  }
}

}  // namespace
}  // namespace quimbrell
