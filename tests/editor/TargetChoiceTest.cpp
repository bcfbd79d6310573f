#include "editor/ui/TargetDropdown.h"
#include "engine/ui/Label.h"
#include "tests/support/ScreenTest.h"

namespace Match3Editor {
namespace {

using TargetChoiceTest = ScreenTest;

// The list of goal kinds shows every name on one line, the long ones too (CookieAnimal1, IceCreamSpecial), so
// that no name is broken in the middle of a word.
TEST_F(TargetChoiceTest, EveryGoalKindsNameStaysOnOneLineInTheList) {
  BuildUi(R"(<RectTransform name="Holder" anchor="stretch"/>)");
  engine::Instantiate("TargetChoice", drive::Require("Holder"))->name = "Pick";
  std::vector<std::string> names;
  for (const TargetSpriteData& option : TargetSprites()) names.push_back(option.text);
  ASSERT_GT(names.size(), 20u);
  const engine::Ref<ExtendedDropdown> dropdown = drive::Require("Pick")->Get<ExtendedDropdown>();
  dropdown->SetOptions(names);
  Step();
  drive::Tap("Pick");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const engine::Ref<engine::Label> label =
        drive::Require(fmt::format("Pick/List/Option{}", i))->GetInChildren<engine::Label>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), names[i]);
    EXPECT_EQ(label->LaidOut().LineCount(), 1) << names[i];
  }
}

}  // namespace
}  // namespace Match3Editor
