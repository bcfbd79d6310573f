// The café's map: what it shows, and touches and pinches on it through the same picking as a finger's.

#include "characters/coins/TableCoinManager.h"
#include "characters/seating/SeatingManager.h"
#include "characters/seating/Table.h"
#include "engine/Engine.h"
#include "engine/injection/Context.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "world/areas/AreaLoader.h"
#include "world/areas/MapAreaComponent.h"
#include "world/camera/IsometricCamera.h"
#include "world/camera/IsometricCameraController.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemBaseVisualController.h"
#include "world/items/MapItemRepairController.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/ItemDishLocator.h"

namespace drive {

// Gives members without braces around them, as PrintWorld sets the text inside its own object
// after a comma.
std::string CafeLifeJson();  // Characters.cpp

using namespace engine;
using quimbrell::MapItemBase;

namespace {

// Pinch and Flick spread their movement over this many steps, so a gesture reaches the game as a
// series of small moves and not as one jump.
constexpr int gestureFrames = 10;
constexpr float pinchSpan = 300;  // pixels between the two fingers when a pinch begins
// The second finger takes the next number. Began, Moved and Ended must carry the same number for
// each finger, or they would not belong to one touch.
constexpr int firstPinchFinger = 101;

// Flushed at once, so that a program reading the output through a pipe gets the line now and not
// when the buffer fills.
void Print(std::string_view text) {
  fmt::print("{}", text);
  std::fflush(stdout);
}

// Scripts count pixels from the top-left corner.
Vec2 PointAt(const Arguments& a, int index) {
  // The engine's y grows upwards: on a screen 720 pixels high, a script's y of 100 becomes 620.
  // ItemCenter's error message turns y back the same way.
  return {a.Number(index), Screen::Size().y - a.Number(index + 1)};
}

Ref<quimbrell::AreaLoader> RequireAreas() {
  const Ref<Node> loader = Find("AreaLoader");
  if (!loader) throw Error("there is no café: the main scene is not loaded");
  return loader->Get<quimbrell::AreaLoader>();
}

Ref<quimbrell::IsometricCamera> RequireCamera() {
  const Ref<Node> rig = Find("CafeCamera");
  if (!rig) throw Error("the café has no camera");
  return rig->Get<quimbrell::IsometricCamera>();
}

Ref<MapItemBase> RequireItem(int id) {
  const Ref<MapItemBase> item = RequireAreas()->GetItem(id);
  if (!item) throw Error("no item {} is on the map", id);
  return item;
}

// An index stays -1 where the item has no such controller, and StateOf takes a negative index as
// nothing shown.
struct ItemState {
  bool visible = false;
  int repair = -1;
  int skin = -1;
};

ItemState StateOf(const MapItemBase& item) {
  ItemState state;
  const Ref<quimbrell::MapItemVisualController> looks = item.VisualController();
  if (!looks) return state;
  if (looks->RepairController) state.repair = looks->RepairController->ActiveRepairIndex();
  if (looks->SkinController) state.skin = looks->SkinController->ActiveSkinIndex();
  const bool base = looks->BaseVisualController && looks->BaseVisualController->IsVisible();
  // An active node is not enough: the base, a repair stage or a skin must show too. With the base
  // hidden, repair at -1 and skin at 2, the item is visible; with its node inactive it is not,
  // though the skin is still told as 2.
  state.visible = item.node->IsActive() && (base || state.repair >= 0 || state.skin >= 0);
  return state;
}

}  // namespace

// Also serves the story commands, which wrap it in braces and compare two players' texts character
// for character. The order of the entries and their format therefore matter as much as the values.
std::string CafeAreasAndItemsJson() {
  std::string areas, items;
  for (const auto& area : RequireAreas()->GetAllAreas()) {
    if (!area) continue;
    // The comma goes in front of every entry but the first, judged by whether the text is still
    // empty, so an area that is passed over leaves no stray comma.
    areas += fmt::format("{}{{\"no\":{},\"unlocked\":{},\"completed\":{}}}", areas.empty() ? "" : ",",
                         area->AreaNo, area->IsUnlocked(), area->IsCompleted());
    for (const auto& item : area->GetItemList()) {
      // The id is read from the visual controller, so an item without one cannot be listed.
      if (!item || !item->VisualController()) continue;
      const ItemState state = StateOf(*item);
      items += fmt::format("{}{{\"id\":{},\"area\":{},\"visible\":{},\"repair\":{},\"skin\":{}}}",
                           items.empty() ? "" : ",", item->VisualController()->ItemId(), area->AreaNo,
                           state.visible, state.repair, state.skin);
    }
  }
  return fmt::format("\"areas\":[{}],\"items\":[{}]", areas, items);
}

namespace {

void PrintWorld(Session&, const Arguments&) {
  const Ref<quimbrell::IsometricCamera> camera = RequireCamera();
  // The map lies in x and z, which are printed as u and v; y is left out.
  const Vec3 at = camera->ProjectionVector();
  Print(fmt::format("{{\"camera\":{{\"u\":{:.3f},\"v\":{:.3f},\"size\":{:.3f}}},{},{}}}\n", at.x, at.z,
                    camera->GetSize(), CafeAreasAndItemsJson(), CafeLifeJson()));
}

// The middle of the item's touchable look on the screen. Fails unless a touch there reaches the item.
Vec2 ItemCenter(int id) {
  const Ref<MapItemBase> item = RequireItem(id);
  const Ref<Camera> camera = Camera::Main();
  std::vector<Vec3> centres;
  // The dish spots' small spheres lie on the table before a seat, not on the item's body.
  for (const auto& collider : item->node->GetAllInChildren<Collider>()) {
    if (collider->IsActiveAndEnabled() && !collider->node->Get<quimbrell::ItemDishLocator>())
      centres.push_back(collider->node->ToWorld(collider->center));
  }
  if (centres.empty()) throw Error("item {} shows nothing that can be touched", id);
  // The mean of the colliders' centres: two at x 1 and 3 give 2. That point may fall in a gap
  // between them, which is why the ray below has to confirm it.
  Vec3 sum(0);
  for (const Vec3& centre : centres) sum += centre;
  const Vec2 point = camera->WorldToScreen(sum / float(centres.size()));
  if (!Rect{{0, 0}, Screen::Size()}.Contains(point))
    throw Error("item {} is off the screen, at {:.0f} {:.0f}", id, point.x, Screen::Size().y - point.y);
  // Asked before the map's colliders, for a control lying over the item would take the touch
  // first.
  if (const Ref<Node> ui = Pointer::UiAt(point)) throw Error("a touch on item {} goes to {}", id, ui->Path());
  const std::vector<Collider::Hit> hits = Collider::RaycastAll(camera->ScreenToRay(point));
  // Only the front hit counts, and it may be on the item's node or on a node below it.
  if (hits.empty() || !hits.front().collider->node->IsWithin(*item->node)) {
    throw Error("a touch on item {} goes to {}", id,
                hits.empty() ? std::string("nothing") : hits.front().collider->node->Path());
  }
  return point;
}

// Moves the pointer first, so that the button goes down at the point, and steps once so that the
// game sees it held before a Release.
void Press(Vec2 point) {
  Input::Post(MouseMoved{point});
  Input::Post(ButtonChanged{MouseButton::Left, true});
  Step();
}

// Steps at least once, and then until the queue is empty, so that callers may look at the outcome
// straight away.
void Release() {
  Input::Post(ButtonChanged{MouseButton::Left, false});
  do Step();
  while (Input::HasPendingEvents());
}

void TapItem(Session&, const Arguments& a) {
  Press(ItemCenter(a.Integer(0)));
  Release();
}

void PrintItemPlace(Session& session, const Arguments& a) {
  PrintPoint(ItemCenter(a.Integer(0)), session.options.printsLooks);
}

void HoldItem(Session& session, const Arguments& a) {
  Press(ItemCenter(a.Integer(0)));
  session.RunFor(a.Number(1));
  Release();
}

// Every table whose coins lie free, with the camera moved over it, is tapped through the real picking. A
// table that a walker hides, or that someone sits down at meanwhile, is tried again a little later.
void CollectCoins(Session& session, const Arguments&) {
  const auto seating = Container::Current()->Resolve<quimbrell::SeatingManager>();
  const auto camera = Container::Current()->Resolve<quimbrell::IsometricCameraController>();
  int collected = 0;
  for (const auto& table : seating->AllTables()) {
    const Ref<MapItemBase> item = table->node->GetInParent<MapItemBase>();
    if (!item) continue;
    const int id = item->VisualController()->ItemId();
    // Coins and customers are read anew before each attempt, so the loop ends once the tap has
    // emptied the table.
    for (int attempt = 0; table->GetCoin() > 0 && table->SittingCustomerCount == 0; ++attempt) {
      camera->MoveTo(item->node->Position(), 0.3f);
      session.RunFor(0.5);
      camera->SetUserInteraction(true);
      if (table->SittingCustomerCount > 0) break;
      // Read just before the tap, which should bring the table's count to zero; this is the number
      // added to the sum.
      const int coins = table->GetCoin();
      try {
        // ItemCenter runs before Press posts anything, so an item that cannot be touched leaves no
        // button held down for the next attempt.
        Press(ItemCenter(id));
      } catch (const Error&) {
        // Attempts count from 0: five failures are each followed by a wait of two seconds, and the
        // sixth is passed on to the script.
        if (attempt == 5) throw;
        session.RunFor(2);
        continue;
      }
      Release();
      if (table->GetCoin() != 0) throw Error("a tap on table {} left its {} coins", id, coins);
      collected += coins;
    }
  }
  Print(fmt::format("{}\n", collected));
}

// The day's collected coins, and the rule that those with the coins on tables stay within the daily cap.
void ExpectDayCoins(Session&, const Arguments& a) {
  const auto coins = Container::Current()->Resolve<quimbrell::TableCoinManager>();
  const int collected = coins->GetDailyCollectedCoin();
  const int onTables = coins->GetCoinsOnTable();
  // With a cap of 100, say, 70 collected and 30 on tables pass, while 31 on tables fail.
  if (collected + onTables > coins->DailyMaxCoin || onTables < 0)
    throw Error("{} coins collected and {} on tables pass the cap of {}", collected, onTables,
                coins->DailyMaxCoin);
  const bool isAtLeast = a[0].ends_with('+');
  // Reading stops at the first character that is no digit, so "50+" gives 50, and the plus only
  // changes the comparison below.
  const int wanted = std::stoi(a[0]);
  if (isAtLeast ? collected < wanted : collected != wanted)
    throw Error("{} coins were collected today, not {}", collected, a[0]);
}

// Two fingers about a point, moving apart (a factor above 1, which zooms in) or together.
void Pinch(Session&, const Arguments& a) {
  const Vec2 center = PointAt(a, 0);
  const float factor = float(a.Number(2));
  if (factor <= 0) throw Error("the factor must be above 0");
  // The side is -1 or 1: about x 640, a span of 300 puts the fingers at 490 and 790, both at the
  // centre's height.
  const auto fingerAt = [&](float span, float side) { return center + Vec2(side * span / 2, 0); };
  // Both fingers are posted before the step, so that they land in the same frame.
  for (const float side : {-1.f, 1.f})
    Input::Post(Touch{side < 0 ? firstPinchFinger : firstPinchFinger + 1, TouchPhase::Began,
                      fingerAt(pinchSpan, side)});
  Step();
  for (int frame = 1; frame <= gestureFrames; ++frame) {
    // With a factor of 2 the span is 450 at frame 5 and 600 at frame 10.
    const float span = pinchSpan * std::lerp(1.f, factor, float(frame) / float(gestureFrames));
    for (const float side : {-1.f, 1.f})
      Input::Post(
          Touch{side < 0 ? firstPinchFinger : firstPinchFinger + 1, TouchPhase::Moved, fingerAt(span, side)});
    Step();
  }
  // The fingers lift where the last move left them, so that letting go adds no movement.
  for (const float side : {-1.f, 1.f})
    Input::Post(Touch{side < 0 ? firstPinchFinger : firstPinchFinger + 1, TouchPhase::Ended,
                      fingerAt(pinchSpan * factor, side)});
  do Step();
  while (Input::HasPendingEvents());
}

// A drag whose finger leaves the screen while it still moves.
void Flick(Session&, const Arguments& a) {
  const Vec2 from = PointAt(a, 0), to = PointAt(a, 2);
  Press(from);
  for (int frame = 1; frame <= gestureFrames; ++frame) {
    Input::Post(MouseMoved{Lerp(from, to, float(frame) / float(gestureFrames))});
    // The release goes into the same step as the last move. A step between them would be a frame
    // with the finger at rest.
    if (frame == gestureFrames) Input::Post(ButtonChanged{MouseButton::Left, false});
    Step();
  }
  while (Input::HasPendingEvents()) Step();
}

struct CameraMark {
  Vec3 at{0};
  float size = 0;
};
// Outlives the command that sets it, for a later expect-camera to compare with. It holds plain
// values and not the camera, and each mark-camera replaces it.
std::optional<CameraMark> cameraMark;

void MarkCamera(Session&, const Arguments&) {
  const Ref<quimbrell::IsometricCamera> camera = RequireCamera();
  cameraMark = CameraMark{camera->ProjectionVector(), camera->GetSize()};
}

void ExpectCamera(Session&, const Arguments& a) {
  const Ref<quimbrell::IsometricCamera> camera = RequireCamera();
  const Vec3 at = camera->ProjectionVector();
  const float size = camera->GetSize();
  const std::string& what = a[0];
  const auto here = fmt::format("it is at u {:.3f} v {:.3f}, size {:.3f}", at.x, at.z, size);
  if (what == "inside") {
    // The bounds hold for the edges of the view, so its centre must keep half a view away from
    // them: with bounds of 0 and 20 and a half size of 4, it may lie from 4 to 16.
    const Vec3 half = camera->HalfSize(), low = camera->WorldSoftLowerBound,
               high = camera->WorldSoftUpperBound;
    // Lets a view that rests exactly on a bound pass in spite of rounding.
    const float slack = 1e-3f;
    const bool isInside = at.x >= low.x + half.x - slack && at.x <= high.x - half.x + slack &&
                          at.z >= low.z + half.z - slack && at.z <= high.z - half.z + slack;
    if (!isInside) throw Error("the view is outside the soft bounds: {}", here);
    if (size < camera->ZoomSoftLimit.x - slack || size > camera->ZoomSoftLimit.y + slack)
      throw Error("the size is outside the soft limits: {}", here);
    // This check needs no mark, so it is done before one is asked for.
    return;
  }
  if (!cameraMark) throw Error("mark-camera first");
  const float moved = glm::distance(at, cameraMark->at);
  // All four are worked out first and then one is picked by name. A shift between 0.001 and 0.05
  // is neither moved nor still, so such a drift fails both. Moved looks at the place alone, while
  // still wants the size unchanged too. A smaller size shows less of the map, hence zoomed in.
  const std::map<std::string, bool, std::less<>> checks = {
      {"moved", moved > 0.05f},
      {"still", moved < 1e-3f && std::abs(size - cameraMark->size) < 1e-3f},
      {"zoomed-in", size < cameraMark->size - 1e-3f},
      {"zoomed-out", size > cameraMark->size + 1e-3f},
  };
  const auto check = checks.find(what);
  if (check == checks.end()) throw Error("expect-camera takes moved, still, zoomed-in, zoomed-out or inside");
  if (!check->second)
    throw Error("it is not {}: {}, marked at u {:.3f} v {:.3f}, size {:.3f}", what, here, cameraMark->at.x,
                cameraMark->at.z, cameraMark->size);
}

// Outside the soft limits the camera springs back, as after a pinch.
void Zoom(Session& session, const Arguments& a) {
  RequireCamera()->SetSize(float(a.Number(0)));
  session.Step();
}

// Nothing reads the value: it exists so that AddCommands runs while the program's static objects
// are set up. The order of the words in a usage text is the order in which its function reads its
// arguments, from 0.
[[maybe_unused]] const bool added = AddCommands({
    {"zoom SIZE", "sets the café camera's half height in view", Zoom},
    {"mark-camera", "remembers where the café camera is, and its zoom", MarkCamera},
    {"expect-camera WHAT",
     "moved, still, zoomed-in or zoomed-out since mark-camera; or inside its soft bounds", ExpectCamera},
    {"world", "prints the café in one line: the camera, the areas and the items", PrintWorld},
    {"tap-item ID", "touches the middle of the item on the screen; fails if something else takes the touch",
     TapItem},
    {"hold-item ID S", "presses the item for S seconds, then lets go", HoldItem},
    {"collect-coins", "taps every table whose coins lie free, and prints how many it took", CollectCoins},
    {"expect-day-coins N[+]",
     "the coins collected today (N+: at least N), which with those still lying stay within the cap",
     ExpectDayCoins},
    {"where-item ID", "prints the middle of the item on the screen, in pixels from the top-left corner",
     PrintItemPlace},
    {"pinch X Y FACTOR", "two fingers about that point move apart (above 1: zooms in) or together", Pinch},
    {"flick X Y X Y", "a drag that lets go while it moves, so that the map glides on", Flick},
});

}  // namespace
}  // namespace drive
