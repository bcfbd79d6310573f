/*
 * Builds the list of goal types with their pictures and edits one goal through a dropdown and a
 * number field. A choice or a typed number goes into the TargetData that SetData pointed to, then
 * to the OnTypeChosen or OnGoalChanged hook, and Refresh redraws the row from the data. The
 * tablecloth version edits a copy of its own and uses the hooks to pass changes on to the current
 * tool. Opening the list switches the editor's shortcuts off for a time.
 */
#include "editor/ui/TargetDropdown.h"

#include "editor/model/Panels.h"
#include "editor/model/ToolData.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ShortcutManager.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"

namespace Match3Editor {

using namespace Match3;

ENGINE_COMPONENT(ExtendedDropdown);
ENGINE_COMPONENT(TargetDropdown);
ENGINE_COMPONENT(TableClothTargetDropdown);

namespace {

// The first stage of a biscuit, honey or ice cube is too pale to see on a list's card: those show the second.
std::string TargetSprite(TargetType type) {
  using enum TargetType;
  switch (type) {
    case None:
      return ToolData::DefaultAlphaSprite;
    case Color1:
    case Color2:
    case Color3:
    case Color4:
    case Color5:
    case Color6:
      // The enum's value becomes part of the picture's name, so renumbering the colours would show
      // wrong pictures.
      return fmt::format("pieces/color{}", int(type));
    case CookieAnimal1:
    case AnyCookie:
      return "pieces/teacup";
    case Gnome:
      return "board/goal_gnome";
    case Bomb:
      return "pieces/bomb";
    case Firework:
      return "pieces/firework";
    case Rainbow:
      return "pieces/rainbow";
    case Plane:
      return "pieces/plane";
    case AnyPowerUp:
      return "pieces/bomb_and_firework";
    case Almond:
      return "pieces/almond";
    case Box:
      return "board/Box1";
    case Biscuit:
      return "board/Biscuit2";
    case Chain:
      return "board/Chain1";
    case Candle:
      return "board/Candle1";
    case Coconut:
      return "board/Coconut1";
    case IceCube:
      return "board/IceCube2";
    case Breadster:
      return "board/BreadsterSingle";
    case Cupcake:
      return "board/cupcake";
    case Honey:
      return "board/Honey2";
    case IceCream:
      return "board/IceCream1";
    case IceCreamSpecial:
      return "board/IceCreamSpecial1";
    case Jam:
      return "board/Jam1";
    case Carpet:
      return "board/carpet";
    case Smoothie:
      return "board/smoothie1";
    case Pie:
      return "board/pie1";
    case Bowl:
      return "board/Bowl1";
    case PopCorn:
      return "board/PopCorn1";
  }
  return "";
}

void SetShortcuts(bool enabled) {
  // The locator or its shortcut manager may not be set; then nothing is switched.
  if (ServiceLocator::Instance && ServiceLocator::Instance->ShortcutManager)
    ServiceLocator::Instance->ShortcutManager->SetEnabled(enabled);
}

}  // namespace

std::vector<TargetSpriteData> TargetSprites() {
  std::vector<TargetSpriteData> sprites;
  for (const TargetType type : engine::EnumValues<TargetType>()) {
    const std::string sprite = TargetSprite(type);
    // A type without a picture is logged and left out. Later entries move up, so a place in this
    // list need not equal the enum's value and has to be looked up through Type.
    if (sprite.empty() || !engine::Assets::Find<engine::Sprite>(sprite)) {
      engine::Log::Error("TargetArea TargetType:" + engine::EnumName(type) + " sprite'ı yok.");
      continue;
    }
    sprites.push_back({engine::EnumName(type), sprite, type});
  }
  return sprites;
}

void ExtendedDropdown::SetPictures(std::vector<std::string> sprites) { pictures = std::move(sprites); }

void ExtendedDropdown::OnClicked() {
  // The base class goes first because the rows searched for below belong to the open list.
  Dropdown::OnClicked();
  // The rows of an open list are its children named after their index.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const engine::Ref<engine::Node> row = node->FindDeep(fmt::format("Option{}", i));
    // Rows that are missing or switched off are passed over.
    if (!row || !row->IsActiveSelf()) continue;
    if (const engine::Ref<engine::Node> icon = row->FindDeep("Icon"))
      icon->Get<engine::Image>()->SetSprite(engine::Assets::Find<engine::Sprite>(pictures[i]));
  }
  onPointerClick.FireProtected();
}

void TargetDropdown::Fields(engine::Archive& a) {
  a("Dropdown", Dropdown);
  a("InputField", InputField);
  a("Icon", Icon);
}

void TargetDropdown::OnAwake() {
  Sprites = TargetSprites();
  std::vector<std::string> texts, pictures;
  for (const TargetSpriteData& option : Sprites) {
    texts.push_back(option.text);
    pictures.push_back(option.sprite);
  }
  // Texts and pictures are filled in the same order as Sprites, so one index fits all three.
  Dropdown->SetOptions(std::move(texts));
  Dropdown->SetPictures(std::move(pictures));
  Dropdown->onValueChanged.Subscribe(this, [this](int index) {
    // Without data, as in a spare row, or with an index outside the list, a choice is ignored.
    if (refreshing || !TargetData || index < 0 || index >= int(Sprites.size())) return;
    TargetData->type = Sprites[index].Type;
    // The hook runs after the data is changed and before the redraw.
    OnTypeChosen(TargetData->type);
    Refresh();
  });
  Dropdown->onPointerClick.Subscribe(this, [this] {
    SetShortcuts(false);
    watchingList = true;
  });
  InputField->onValueChanged.Subscribe(this, [this](const std::string& text) {
    if (refreshing || !TargetData) return;
    // The text is turned into a goal first, and Refresh then writes that number back into the
    // field, so the field shows what was stored.
    TargetData->goal = TargetArea::ReadGoal(text);
    OnGoalChanged(TargetData->goal);
    Refresh();
  });
  Refresh();
}

void TargetDropdown::OnUpdate() {
  // Shortcuts return at the first update after the click that finds the left button held, whether
  // or not an option is chosen.
  if (watchingList && engine::Input::IsHeld(engine::MouseButton::Left)) {
    SetShortcuts(true);
    watchingList = false;
  }
}

// The data is not copied or owned: the caller keeps it alive until another SetData. Null detaches
// the row, and its controls then change nothing.
void TargetDropdown::SetData(Match3::TargetData* data) {
  TargetData = data;
  Refresh();
}

void TargetDropdown::Refresh() {
  const Match3::TargetData target = GetData();
  // Keeps both change handlers quiet while the controls are set from the data.
  refreshing = true;
  InputField->SetTextSilently(std::to_string(target.goal));
  const auto option = std::ranges::find(Sprites, target.type, &TargetSpriteData::Type);
  // A type that TargetSprites left out is not found; the dropdown and icon then stay as they were,
  // while the number is still updated.
  if (option != Sprites.end()) {
    Dropdown->SetValueSilently(int(option - Sprites.begin()));
    if (Icon) Icon->SetSprite(engine::Assets::Find<engine::Sprite>(option->sprite));
  }
  refreshing = false;
}

void TableClothTargetDropdown::Show() {
  const ToolData& tool = ServiceLocator::Instance->ToolManager->CurrentTool();
  // The tool stores type and amount among its own fields, so they are copied into a member. It has
  // to be a member, as SetData keeps its address after Show returns.
  data = {.type = tool.TargetType, .goal = tool.BlockAmount};
  SetData(&data);
}

// The base class has changed only the copy by now; this carries the type over to the tool itself,
// and OnGoalChanged does so for the amount.
void TableClothTargetDropdown::OnTypeChosen(TargetType type) {
  ServiceLocator::Instance->ToolManager->EditCurrentTool([type](ToolData& tool) { tool.TargetType = type; });
}

void TableClothTargetDropdown::OnGoalChanged(int goal) {
  ServiceLocator::Instance->ToolManager->EditCurrentTool([goal](ToolData& tool) { tool.BlockAmount = goal; });
}

}  // namespace Match3Editor
