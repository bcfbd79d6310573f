/*
 * Lets one button step through the colours of one slot of the current smoothie tool. A click
 * changes the tool's drop list in place, sets the tool as current again and then redraws the
 * button. Show only reads the tool, so it can be called whenever the current tool has changed.
 */
#include "editor/ui/SmoothieButton.h"

#include "editor/model/ToolData.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace Match3Editor {

ENGINE_COMPONENT(SmoothieButton);

namespace {

constexpr int Pictures = 7;  // no colour, then Color1 to Color6

}  // namespace

void SmoothieButton::OnPointerClick(const engine::PointerEvent& event) {
  ToolManager& tools = *ServiceLocator::Instance->ToolManager;
  ToolData& tool = tools.CurrentToolForEdit();
  if (tool.BlockType != Match3::BlockType::SmoothieBlock) return;
  if (!tool.BlockDrops) tool.BlockDrops = std::make_shared<std::vector<Match3::DropType>>();
  const std::size_t slot = std::size_t(node->SiblingIndex());
  // Earlier slots that were never set are filled with None: with one entry, a click on slot 3
  // makes four.
  if (tool.BlockDrops->size() <= slot) tool.BlockDrops->resize(slot + 1, Match3::DropType::None);
  int index = int((*tool.BlockDrops)[slot]);
  if (event.button == engine::MouseButton::Left) index = (index + 1) % Pictures;
  // Adding Pictures - 1 steps back without going negative: 0 gives 6, and 3 gives 2.
  if (event.button == engine::MouseButton::Right) index = (index + Pictures - 1) % Pictures;
  (*tool.BlockDrops)[slot] = Match3::DropType(index);
  tools.SetCurrentTool(tools.CurrentToolIndex());
  Show();
}

void SmoothieButton::Show() {
  const ToolData& tool = ServiceLocator::Instance->ToolManager->CurrentTool();
  const std::size_t slot = std::size_t(node->SiblingIndex());
  const std::vector<Match3::DropType> drops = tool.Drops();
  // A slot past the end of the list shows as no colour.
  const int index = slot < drops.size() ? int(drops[slot]) : 0;
  const std::string sprite = index == 0 ? ToolData::DefaultAlphaSprite : fmt::format("pieces/color{}", index);
  node->Find("Colour")->Get<engine::Image>()->SetSprite(engine::Assets::Find<engine::Sprite>(sprite));
}

}  // namespace Match3Editor
