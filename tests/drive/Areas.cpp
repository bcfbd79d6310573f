// The café's areas as scripts check them: grey or in colour, run-down or tidy.
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "world/areas/AreaLoader.h"
#include "world/areas/MapAreaComponent.h"

namespace drive {
namespace {

using engine::Error;
using engine::Ref;
using quimbrell::MapAreaComponent;

Ref<MapAreaComponent> RequireArea(int number) {
  const Ref<engine::Node> loader = Find("AreaLoader");
  if (!loader) throw Error("there is no café: the main scene is not loaded");
  for (const auto& area : loader->Get<quimbrell::AreaLoader>()->GetAllAreas()) {
    // The loader's list may hold empty places, hence the test before the number is read.
    if (area && area->AreaNo == number) return area;
  }
  throw Error("the café has no area {}", number);
}

// What the area's shown sprites are: how many are greyed, and how many come from the run-down atlases.
struct Look {
  int shown = 0;
  int grey = 0;
  int messy = 0;
};

Look LookOf(const MapAreaComponent& area) {
  Look look;
  for (const auto& renderer : area.node->GetAllInChildren<engine::SpriteRenderer>()) {
    // A renderer that is switched off or has no sprite shows nothing, so it must not weigh in the
    // shares that ExpectArea takes.
    if (!renderer->sprite || !renderer->IsEnabled()) continue;
    ++look.shown;
    const engine::Color c = renderer->color;
    // White leaves a sprite's colours as they are, so one channel below 0.99 is enough to count as
    // greyed; the margin lets rounding pass.
    if (c.r < 0.99f || c.g < 0.99f || c.b < 0.99f) ++look.grey;
    if (renderer->sprite->name.find("/messy/") != std::string::npos) ++look.messy;
  }
  return look;
}

void ExpectArea(Session&, const Arguments& a) {
  const Ref<MapAreaComponent> area = RequireArea(a.Integer(0));
  const Look look = LookOf(*area);
  const std::string& what = a[1];
  // Grey and messy need more than half, coloured and nice need none at all. With 10 sprites shown,
  // 6 grey ones make the area grey, 0 make it coloured, and 3 make it neither. With nothing shown,
  // coloured and nice hold.
  const bool holds = what == "grey"       ? look.grey > look.shown / 2
                     : what == "coloured" ? look.grey == 0
                     : what == "messy"    ? look.messy > look.shown / 2
                     : what == "nice"     ? look.messy == 0
                     : what == "unlocked" ? area->IsUnlocked()
                     : what == "locked"   ? !area->IsUnlocked()
                                          : throw Error("grey, coloured, messy, nice, unlocked or locked");
  if (!holds)
    throw Error("area {} is not {}: {} sprites shown, {} grey, {} run-down", a[0], what, look.shown,
                look.grey, look.messy);
}

// Setting this constant is what registers the command, before main runs; the value itself is not
// read.
[[maybe_unused]] const bool added = AddCommands({
    {"expect-area NO WHAT", "the area is grey or coloured, messy or nice, locked or unlocked", ExpectArea},
});

}  // namespace
}  // namespace drive
