#include "characters/catalogue/CharacterInfoManager.h"
#include "engine/ui/RectTransform.h"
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

  struct Case {
    std::vector<const char*> unlocked;
    bool dogShown;
    float height;
  };
  for (const Case& each : {Case{{CharacterInfoManager::DuckId}, false, 480},
                           Case{{CharacterInfoManager::DuckId, CharacterInfoManager::DogId}, true, 640}}) {
    for (const char* id : each.unlocked) Get<CharacterInfoManager>()->AddTaskUnlockedCharacter(id, false);
    Tap("SettingsButton");
    Tap("SettingsPopup/NameButton");
    RunFor(1);
    ASSERT_TRUE(Shows("NameEnterSelectionPopup"));
    const auto dog = drive::Find("NameEnterSelectionPopup/DogNameButton");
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

}  // namespace
}  // namespace quimbrell
