// The café's items as scripts check them: the skin that shows, the skin that is kept, and whether a touch
// bounced them.
#include "engine/Engine.h"
#include "engine/injection/Context.h"
#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCameraController.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"
#include "world/skins/SkinInfoManager.h"

namespace drive {
namespace {

using engine::Error;
using engine::Ref;

constexpr double bounceWatch = 0.4;  // seconds: a bounce takes 0.2
constexpr float bounceHeight = 0.04f;

Ref<quimbrell::MapItemVisualController> RequireLooks(int id) {
  const Ref<engine::Node> loader = Find("AreaLoader");
  if (!loader) throw Error("there is no café: the main scene is not loaded");
  const Ref<quimbrell::MapItemBase> item = loader->Get<quimbrell::AreaLoader>()->GetItem(id);
  if (!item || !item->VisualController()) throw Error("no item {} is on the map", id);
  return item->VisualController();
}

void ExpectSkin(Session&, const Arguments& a) {
  const auto looks = RequireLooks(a.Integer(0));
  const int shown = looks->SkinController ? looks->SkinController->ActiveSkinIndex() : -1;
  if (shown != a.Integer(1)) throw Error("item {} shows skin {}", a.Integer(0), shown);
}

void ExpectSkinKept(Session&, const Arguments& a) {
  const auto skins = engine::ProjectContext::Get()->Resolve<quimbrell::SkinInfoManager>();
  const int kept = skins->GetSelectedSkin(a.Integer(0));
  if (kept != a.Integer(1)) throw Error("item {} keeps skin {}", a.Integer(0), kept);
}

// How high above their rest the item's looks rise over the next moments.
float Rise(Session& session, int id) {
  std::vector<Ref<quimbrell::ItemVisualBase>> looks;
  for (const auto& look : RequireLooks(id)->node->GetAllInChildren<quimbrell::ItemVisualBase>())
    if (look->InteractionSceneObject()) looks.push_back(look);
  float highest = 0;
  for (double time = 0; time < bounceWatch; time += 1.0 / 30) {
    for (const auto& look : looks) {
      if (look)
        highest =
            std::max(highest, look->InteractionSceneObject()->Position().y - look->OriginalPosition().y);
    }
    session.Step();
  }
  return highest;
}

void ExpectBounce(Session& session, const Arguments& a) {
  const float rise = Rise(session, a.Integer(0));
  const bool wanted = a[1] == "bounces";
  if (!wanted && a[1] != "still") throw Error("bounces or still, not {}", a[1]);
  if ((rise > bounceHeight) != wanted) throw Error("item {} rose {:.3f}", a.Integer(0), rise);
}

// Presses the item's middle, moves the finger by that many pixels (right and down) and lets go.
void DragItem(Session&, const Arguments& a) {
  const auto looks = RequireLooks(a.Integer(0));
  const Ref<engine::Camera> camera = engine::Camera::Main();
  for (const auto& collider : looks->node->GetAllInChildren<engine::Collider>()) {
    if (!collider->IsActiveAndEnabled()) continue;
    const engine::Vec2 from = camera->WorldToScreen(collider->node->ToWorld(collider->center));
    Drag(from, from + engine::Vec2(a.Number(1), -a.Number(2)));
    return;
  }
  throw Error("item {} shows nothing that can be touched", a.Integer(0));
}

// Puts the café camera over the item, as a cutscene would, and gives the camera back to the player.
void ShowItem(Session& session, const Arguments& a) {
  const auto looks = RequireLooks(a.Integer(0));
  const auto camera = engine::Container::Current()->Resolve<quimbrell::IsometricCameraController>();
  camera->MoveTo(looks->node->Position(), 0.3f);
  session.RunFor(0.5);
  camera->SetUserInteraction(true);
}

[[maybe_unused]] const bool added = AddCommands({
    {"expect-skin ID N", "the item shows its skin N (-1: none)", ExpectSkin},
    {"expect-skin-kept ID N", "the player's chosen skin of the item is N (-1: none)", ExpectSkinKept},
    {"show-item ID", "moves the café camera over the item", ShowItem},
    {"drag-item ID DX DY", "drags from the item's middle by that many pixels, right and down", DragItem},
    {"expect-item ID WHAT", "bounces or still: how the item moves over the next 0.4 s", ExpectBounce},
});

}  // namespace
}  // namespace drive
