/*
 * Checks where a name can be changed and how texts use it. The first test taps through the
 * settings in one session, first without pets and then with more of them, and each round must
 * close its popups so that the next can begin at the settings button. The second calls the text
 * replacement directly.
 */
#include "characters/catalogue/CharacterInfoManager.h"
#include "core/localization/LocalizationManager.h"
#include "data/sections/PlayerSections.h"
#include "engine/ui/RectTransform.h"
#include "social/names/NameEnterPopup.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {
namespace {

using NameSelectionTest = SessionTest;

// The settings' name button asks whose name to change only once there is a pet to name.
TEST_F(NameSelectionTest, TheNameButtonOffersThePetsOnceTheyLiveInTheCafe) {
  Boot();
  Tap("SettingsButton");
  Tap("SettingsPopup/NameButton");
  RunFor(1);
  EXPECT_TRUE(Shows("NameEnterPopup")) << "no pet yet: straight to the player's name";
  Tap("NameEnterPopup/OKButton");
  Tap("SettingsPopup/CloseButton");
  RunFor(1);

  // One round: the characters to unlock, whether the dog's button shows, and the panel's height,
  // which grows from 480 to 640 with that button.
  struct Case {
    std::vector<const char*> unlocked;
    bool dogShown;
    float height;
  };
  // The rounds share one session, so the duck is still unlocked when the second adds it again
  // together with the dog.
  for (const Case& each : {Case{{CharacterInfoManager::DuckId}, false, 480},
                           Case{{CharacterInfoManager::DuckId, CharacterInfoManager::DogId}, true, 640}}) {
    for (const char* id : each.unlocked) Get<CharacterInfoManager>()->AddTaskUnlockedCharacter(id, false);
    Tap("SettingsButton");
    Tap("SettingsPopup/NameButton");
    RunFor(1);
    ASSERT_TRUE(Shows("NameEnterSelectionPopup"));
    const auto dog = drive::Find("NameEnterSelectionPopup/DogNameButton");
    // A button that is missing and one that is inactive both count as not shown.
    EXPECT_EQ(dog && dog->IsActive(), each.dogShown);
    EXPECT_FLOAT_EQ(drive::Require("NameEnterSelectionPopup/Panel")->Get<engine::RectTransform>()->Size().y,
                    each.height);
    Tap(each.dogShown ? "NameEnterSelectionPopup/DogNameButton" : "NameEnterSelectionPopup/PetNameButton");
    RunFor(1);
    EXPECT_TRUE(Shows("PetNameEnterPopup"));
    Tap("PetNameEnterPopup/OKButton");
    Tap("NameEnterSelectionPopup/CloseButton");
    Tap("SettingsPopup/CloseButton");
    RunFor(1);
  }
}

// Dialogs, balloons and letters greet a player who left the name empty as "Player", never as "".
TEST_F(NameSelectionTest, TextsCallAPlayerWithoutANameByTheDefaultName) {
  Boot();
  const auto localization = Get<LocalizationManager>();
  // The stored text default.name stands for no name too, and must not appear as it is.
  for (const auto& [stored, shown] :
       {std::pair{"", "Hi, Player!"}, {"default.name", "Hi, Player!"}, {"Ann", "Hi, Ann!"}}) {
    NimbCommonData common;
    common.Name = stored;
    EXPECT_EQ(localization->GetLocalizedString("Hi, [[PlayerName]]!", NameReplacements(&common)), shown)
        << stored;
  }
  // Without a common section there is nothing to replace, and a null pointer is accepted.
  EXPECT_TRUE(NameReplacements(nullptr).IsEmpty());
}

}  // namespace
}  // namespace quimbrell
