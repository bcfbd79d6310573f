/*
 * Shows one stored level as a clickable row: Init keeps a copy of the level and the owning panel,
 * and a click passes the row to that panel's OnClickItem.
 */
#include "editor/ui/ServerLevelItem.h"

#include "editor/ui/ServerLoadPanel.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Match3Editor {

ENGINE_COMPONENT(ServerLevelItem);

void ServerLevelItem::Fields(engine::Archive& a) { a("Text", Text); }

void ServerLevelItem::OnAwake() {
  if (!Text) Text = node->GetInChildren<engine::Label>();
  node->Get<engine::Button>()->onClick.Subscribe(this, [this] {
    // The panel is null until Init has run, so an earlier click is ignored.
    if (panel) panel->OnClickItem(this);
  });
}

void ServerLevelItem::Init(const Level& level, engine::Ref<ServerLoadPanel> panel_) {
  Data = level;
  panel = panel_;
  node->name = std::to_string(level.levelNo);
  Text->SetText(fmt::format("Level:{0} (by: {1}) (panelId: {2})", level.levelNo, level.owner, level.id));
}

}  // namespace Match3Editor
