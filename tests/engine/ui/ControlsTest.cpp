/*
 * Plays pointer, wheel and key input into buttons, toggles, sliders, dropdowns, scrolling lists
 * and text fields, then checks their values, events and places on screen. A test builds its
 * controls from markup, reaches them by node name and acts through the drive helpers or through
 * events posted to Input. Callbacks append to one shared list of strings, so a check on that list
 * covers the order and number of events as well as their content. Coordinates have (960, 540) at
 * the centre of the screen and y growing upwards.
 */
#include "engine/input/Keyboard.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "tests/support/ScreenTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class ControlsTest : public ScreenTest {
 protected:
  // The callback keeps its own copy of the name, because it runs long after this call has
  // returned.
  void NoteClicks(std::string name) {
    Get<Button>(name)->onClick.Subscribe(lifetime, [this, name] { heard.push_back(name); });
  }

  Ref<InputField> BuildField(std::string_view attributes) {
    // The attributes go into the tag as they are. Any other brace added to this markup would have
    // to be doubled, since fmt reads it.
    BuildUi(fmt::format(
        R"(<InputField name="Field" size="300 80" {}><Node name="placeholder"/><Label name="label" anchor="stretch" align="left"/></InputField>)",
        attributes));
    // Gives the field the focus, so a test can type straight after this call.
    drive::Tap("Field");
    return Get<InputField>("Field");
  }

  // Holds the modifier around the whole stroke, then steps until the queue is empty, so that no
  // key is still down when the next stroke begins.
  static void StrikeWith(Key modifier, Key key) {
    for (const KeyChanged change : {KeyChanged{modifier, true}, {key, true}, {key, false}, {modifier, false}})
      Input::Post(change);
    while (Input::HasPendingEvents()) drive::Step();
  }

  std::vector<std::string> heard;
};

TEST_F(ControlsTest, AButtonClicksOnlyWhenReleasedOnItAndAllowedTo) {
  BuildUi(
      R"(<CanvasGroup name="Group"><Button name="Go" size="200 100"><Image size="50"/></Button></CanvasGroup>)");
  NoteClicks("Go");
  // The button spans x 860 to 1060, so this press starts on it and is released outside.
  drive::Drag({960, 540}, {1200, 540});
  // The button's own flag and the group's are tried one at a time, each with the other left on,
  // since either alone must block the click.
  Get<Button>("Go")->SetInteractable(false);
  drive::Tap("Go");
  Get<Button>("Go")->SetInteractable(true);
  Get<CanvasGroup>("Group")->interactable = false;
  drive::Tap("Go");
  EXPECT_THAT(heard, ElementsAre());

  Get<CanvasGroup>("Group")->interactable = true;
  drive::Tap("Go");
  // Moves by one unit close to the right edge at 1060: a small drag that ends on the button still
  // counts as a click.
  drive::Drag({1059, 540}, {1059, 541});
  EXPECT_THAT(heard, ElementsAre("Go", "Go"));

  // The handler destroys the button's whole tree while its click is still being delivered, which
  // the button has to survive.
  Get<Button>("Go")->onClick.Subscribe(lifetime, [] { drive::Find("Group")->DestroyNow(); });
  drive::Tap("Go");
  EXPECT_FALSE(drive::Find("Go"));
}

TEST_F(ControlsTest, OneToggleOfAGroupStaysOn) {
  BuildUi(R"(<Row component="ToggleGroup"><Toggle name="A" size="100" on="true"><Node name="whenOn"/></Toggle>
                                          <Toggle name="B" size="100"><Node name="whenOn"/></Toggle></Row>)");
  for (const std::string name : {"A", "B"}) {
    Get<Toggle>(name)->onValueChanged.Subscribe(
        lifetime, [=, this](bool on) { heard.push_back(name + (on ? "+" : "-")); });
  }
  // The first tap turns A off before B reports on. The second finds B already on and must neither
  // turn it off nor raise an event.
  drive::Tap("B");
  drive::Tap("B");
  EXPECT_THAT(heard, ElementsAre("A-", "B+"));
  EXPECT_FALSE(drive::Find("A/whenOn"));
  EXPECT_TRUE(drive::Find("B/whenOn"));
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
  BuildUi(R"(<Slider name="Bar" size="400 40" max="10" wholeNumbers="true" fill="Fill" handle="Handle">
               <Image name="Fill" anchor="stretch"/><Image name="Handle" size="40"/></Slider>)");
  const Ref<Slider> slider = Get<Slider>("Bar");
  slider->SetValue(0);
  // The bar spans x 760 to 1160, so 1085 gives (1085 - 760) / 400 * 10 = 8.125, rounded to 8. The
  // finger ends far above the bar, which must not matter.
  drive::Drag({800, 540}, {1085, 700});
  EXPECT_EQ(slider->Value(), 8);
  // The fill ends at the rounded value, 760 + 0.8 * 400 = 1080, not under the finger at 1085.
  EXPECT_THAT(Get<RectTransform>("Fill")->ScreenRect(), Spans(760, 520, 1080, 560));
  // Ends far left of the bar, so the value has to be held at the minimum.
  drive::Drag({1080, 540}, {0, 540});
  EXPECT_EQ(slider->Value(), 0);
}

TEST_F(ControlsTest, AVerticalSliderFillsFromTheBottomAndFollowsTheFingerUpAndDown) {
  BuildUi(
      R"(<Slider name="Bar" size="40 400" max="10" wholeNumbers="true" vertical="true" fill="Fill" handle="Handle">
               <Image name="Fill" anchor="stretch"/><Image name="Handle" size="40"/></Slider>)");
  const Ref<Slider> slider = Get<Slider>("Bar");
  slider->SetValue(0);
  // The bar spans y 340 to 740, so 660 gives (660 - 340) / 400 * 10 = 8. The sideways part of the
  // movement is ignored.
  drive::Drag({960, 540}, {1100, 660});
  EXPECT_EQ(slider->Value(), 8);
  EXPECT_THAT(Get<RectTransform>("Fill")->ScreenRect(), Spans(940, 340, 980, 660));
  drive::Drag({960, 660}, {960, 0});
  EXPECT_EQ(slider->Value(), 0);
}

// A bar without a handle must not take itself for one: it stays where its anchor and pos put it, whatever its
// value.
TEST_F(ControlsTest, ASliderWithoutAHandleStaysWhereItIsPlaced) {
  // Marks has the same size and pos as the bar but no slider, so it shows where the bar belongs.
  BuildUi(R"(<RectTransform size="860 230"><Slider name="Bar" size="680 52" pos="50 -6" fill="Fill">
               <Image name="Fill" anchor="stretch"/></Slider><RectTransform name="Marks" size="680 52" pos="50 -6"/></RectTransform>)");
  const Ref<Slider> slider = Get<Slider>("Bar");
  for (const float value : {0.f, 0.5f, 1.f}) {
    slider->SetValue(value);
    EXPECT_EQ(Get<RectTransform>("Bar")->ScreenRect(), Get<RectTransform>("Marks")->ScreenRect()) << value;
  }
  slider->SetValue(0.5f);
  // The bar is centred on x 1010 and spans 670 to 1350; half of its 680 ends the fill at 1010.
  EXPECT_THAT(Get<RectTransform>("Fill")->ScreenRect(), Spans(670, 508, 1010, 560));
}

TEST_F(ControlsTest, ADropdownOpensOverLaterUiAndClosesOnAChoiceOrAPressOutside) {
  BuildUi(
      R"(<Dropdown name="Pick" size="300 80" options="Tea Milk Juice" caption="Caption" list="List" item="Item">
               <Label name="Caption"/>
               <Column name="List" anchor="stretch-bottom" pivot="0.5 1"><Label name="Item" component="Button" size="300 60"/></Column>
             </Dropdown>
             <Image size="600 400" pos="0 -250"/>)");
  drive::Tap("Pick");
  // The list hangs below the dropdown, where the later Image also lies, so the third row can be
  // chosen only if the open list is above that Image.
  drive::Tap("Option2");
  EXPECT_EQ(drive::TextOf("Pick/Caption"), "Juice");
  EXPECT_FALSE(drive::Find("List"));

  drive::Tap("Pick");
  // A press away from the list closes it and leaves the earlier choice, index 2, in place.
  drive::TapAt({10, 10});
  EXPECT_FALSE(drive::Find("List"));
  EXPECT_EQ(Get<Dropdown>("Pick")->Value(), 2);
}

TEST_F(ControlsTest, ADropdownRowShowsThePictureOfItsOptionAndNoneWithout) {
  BuildUi(
      R"(<Dropdown name="Pick" size="300 80" caption="Caption" list="List" item="Item">
               <Label name="Caption"/>
               <Column name="List" anchor="stretch-bottom" pivot="0.5 1">
                 <Label name="Item" component="Button" size="300 60"><Image name="Picture" size="10 10" active="false"/></Label>
               </Column>
             </Dropdown>)");
  const auto picture = std::make_shared<Sprite>();
  // Three options get two pictures: the first is null and the third has none at all. Both rows
  // must leave the template's inactive Picture hidden.
  Get<Dropdown>("Pick")->SetOptions({"Any", "50", "100"}, {nullptr, picture});
  drive::Tap("Pick");
  EXPECT_FALSE(drive::Find("Option0/Picture"));
  ASSERT_TRUE(drive::Find("Option1/Picture"));
  EXPECT_EQ(drive::Find("Option1/Picture")->Get<Image>()->GetSprite(), picture);
  EXPECT_FALSE(drive::Find("Option2/Picture")) << "past the pictures given";
}

TEST_F(ControlsTest, AListIsDraggedFlungWheeledAndSpringsBack) {
  BuildUi(R"(<ScrollView name="View" size="400 400"><Column name="content" anchor="stretch-top">
               <Each n="0 1 2 3 4 5 6 7 8 9"><Image name="Row{n}" component="Button" size="400 200"/></Each></Column></ScrollView>)");
  const Ref<ScrollView> view = Get<ScrollView>("View");
  NoteClicks("Row1");
  // The view spans y 340 to 740 and shows the first two rows; Row2 starts right below it and is
  // clipped.
  EXPECT_FALSE(drive::CanTap("Row2"));

  // Starts on Row1, which is a button. Once the list takes over the drag, that row must not click.
  drive::Drag({960, 400}, {960, 600});
  const float released = view->NormalizedPosition(Vertical);
  // Ten rows of 200 in a view of 400 leave 1600 to scroll, and 1 is the top, so dragging up by 200
  // gives 0.875.
  EXPECT_NEAR(released, 1 - 200 / 1600.f, 0.02);
  RunFor(4);
  EXPECT_LT(view->NormalizedPosition(Vertical), released - 0.1);
  EXPECT_THAT(heard, ElementsAre());

  view->SetNormalizedPosition(Vertical, 1);
  // Pulls down while already at the top, so the list goes past its end and must then spring back
  // to 1.
  drive::Drag({960, 700}, {960, 400});
  EXPECT_GT(view->NormalizedPosition(Vertical), 1.03);
  RunFor(2);
  EXPECT_NEAR(view->NormalizedPosition(Vertical), 1, 1e-4);

  drive::Wheel({960, 540}, -100);
  EXPECT_NEAR(view->NormalizedPosition(Vertical), 0, 1e-4);
  // Row4's centre is 900 below the top of the content, which needs a scroll of 700. That is within
  // the 1600, so the row can reach the middle.
  view->CenterOn(*Get<RectTransform>("Row4"));
  EXPECT_THAT(drive::ScreenCenter(*drive::Find("Row4")), IsNear(960, 540));
}

TEST_F(ControlsTest, AFieldEditsByCharactersNotBytes) {
  const Ref<InputField> field = BuildField(R"(characterLimit="6")");
  // Text still being composed shows in the label and hides the placeholder, but is not yet part of
  // the field's text.
  Input::Post(TextTyped{"ka", true});
  Step();
  EXPECT_EQ(drive::TextOf("Field"), "ka");
  EXPECT_EQ(field->Text(), "");
  EXPECT_FALSE(drive::Find("placeholder"));

  drive::Type("咖啡馆");
  drive::Strike(Key::Left);
  drive::Strike(Key::Backspace);
  // Two characters are left with the caret between them. The tag's three and the exclamation mark
  // fill the limit of 6; the line break is dropped and the question mark no longer fits.
  drive::Type("<b>\n!?");
  EXPECT_EQ(field->Text(), "咖<b>!馆");
  // The tag counts as three plain characters, so the label does not read typed text as markup.
  EXPECT_EQ(Get<Label>("label")->CharacterCount(), 6);

  // The caret stands before the last character, so this selects the five in front of it, which are
  // then cut and pasted behind it.
  StrikeWith(Key::Shift, Key::Home);
  StrikeWith(Key::Control, KeyFor('x'));
  drive::Strike(Key::End);
  StrikeWith(Key::Control, KeyFor('v'));
  EXPECT_EQ(field->Text(), "馆咖<b>!");
}

TEST_F(ControlsTest, OnlyEnterSubmitsAndEscapeIsNotTheBackKeyWhileTyping) {
  const Ref<InputField> field = BuildField(R"(accepts="integer")");
  field->onEndEdit.Subscribe(lifetime, [&](const std::string& text) { heard.push_back("end " + text); });
  field->onSubmit.Subscribe(lifetime, [&](const std::string& text) { heard.push_back("submit " + text); });
  // The letter and the second minus are refused, which leaves -12.
  drive::Type("-1a-2");
  Input::Post(KeyChanged{Key::Escape, true});
  Step();
  // Escape ends the edit, and the field uses the key up, so other code does not see it pressed.
  EXPECT_FALSE(Input::WasPressed(Key::Escape));

  // Nothing has the focus now, so the 3 is lost. After Focus the 4 is added at the end, giving
  // -124.
  drive::Type("3");
  field->Focus();
  drive::Type("4");
  drive::Strike(Key::Enter);
  EXPECT_THAT(heard, ElementsAre("end -12", "end -124", "submit -124"));

  field->Focus();
  // Destroying a focused field must also end the typing state.
  field->node->DestroyNow();
  EXPECT_FALSE(Keyboard::IsTyping());
}

}  // namespace
