/*
 * Registers the script commands that look at and touch the café's characters, and builds the
 * café's part of the world report. The commands find a manager by the name of its node in the
 * loaded scene, ask it for a character and throw an error that tells the script what was wrong.
 * Tapping goes through posted input events and first checks that the touch would really reach the
 * character, while playing animations and moving the camera call the game's objects directly.
 * CafeLifeJson differs from the commands in that it reports an empty café instead of throwing.
 */
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/coins/TableCoinManager.h"
#include "characters/customers/CustomerManager.h"
#include "characters/idles/CutsceneAI.h"
#include "engine/Engine.h"
#include "engine/injection/Context.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "world/camera/IsometricCameraController.h"

namespace drive {

using namespace engine;

namespace {

// Looks up the node called `name` and returns its component of type T. The caller has to pair the
// two rightly, as only a missing node is reported here.
template <class T>
Ref<T> RequireManager(const char* name) {
  const Ref<Node> holder = Find(name);
  if (!holder) throw Error("there is no café: the main scene is not loaded");
  return holder->Get<T>();
}

// Where a touch on the character lands: its tap collider, which the real picking must reach first.
Vec2 CharacterPoint(const std::string& name) {
  const Ref<quimbrell::Character> character =
      RequireManager<quimbrell::CharacterManager>("CharacterManager")->GetCharacter(name);
  if (!character) throw Error("no character {} is in the café", name);
  const Ref<Collider> collider = character->node->Get<Collider>();
  // A collider that is switched off is refused too, since the check is about what a player could
  // touch now.
  if (!collider || !collider->IsActiveAndEnabled()) throw Error("{} cannot be touched", name);
  const Ref<Camera> camera = Camera::Main();
  // The collider's centre is given in its node's own space, so it goes to the world first and then
  // to the screen.
  const Vec2 point = camera->WorldToScreen(collider->node->ToWorld(collider->center));
  if (!Rect{{0, 0}, Screen::Size()}.Contains(point)) throw Error("{} is off the screen", name);
  // The interface is asked before the world, and the error names the node that would take the
  // touch instead.
  if (const Ref<Node> ui = Pointer::UiAt(point)) throw Error("a touch on {} goes to {}", name, ui->Path());
  const auto hits = Collider::RaycastAll(camera->ScreenToRay(point));
  // Only the front hit counts. It may belong to a child of the character's node, so the test is
  // for being within it, not for being the same node.
  if (hits.empty() || !hits.front().collider->node->IsWithin(*character->node)) {
    throw Error("a touch on {} goes to {}", name,
                hits.empty() ? "nothing" : hits.front().collider->node->Path());
  }
  return point;
}

void TapCharacter(Session&, const Arguments& a) {
  // The pointer is moved before the button goes down, so the press happens at the character's
  // point.
  Input::Post(MouseMoved{CharacterPoint(a[0])});
  Input::Post(ButtonChanged{MouseButton::Left, true});
  Step();
  Input::Post(ButtonChanged{MouseButton::Left, false});
  // Steps at least once, so the release gets a frame even if the queue is already empty, then goes
  // on until no posted event is left for the next command to trip over.
  do Step();
  while (Input::HasPendingEvents());
}

void ExpectCharacter(Session&, const Arguments& a) {
  const Ref<quimbrell::Character> character =
      RequireManager<quimbrell::CharacterManager>("CharacterManager")->GetCharacter(a[0]);
  const std::string& what = a[1];
  // Handled before the check for a missing character, since this is the one expectation that a
  // missing character meets.
  if (what == "absent") {
    if (character) throw Error("{} is in the café", a[0]);
    return;
  }
  if (!character) throw Error("no character {} is in the café", a[0]);
  const std::string state = character->CurrentState();
  // The four lower-case words are questions to the character, and anything else is compared with
  // the name of its state. So `walking` asks IsMoving, while `Walk` wants the state to be called
  // exactly that.
  const bool holds = what == "shown"     ? character->IsShown()
                     : what == "hidden"  ? !character->IsShown()
                     : what == "sitting" ? character->IsSitting()
                     : what == "walking" ? character->IsMoving()
                                         : state == what;
  if (!holds)
    throw Error("{} is not {}: it is in the state {}, {}", a[0], what, state,
                character->IsShown() ? "shown" : "hidden");
}

// For looking at the clips: Walk walks a little way, Sit sits where the character stands, ShortIdle plays one
// of the character's at random, others play. A story character's idle scenes stop for good.
void PlayAnimation(Session&, const Arguments& a) {
  const Ref<quimbrell::Character> character =
      RequireManager<quimbrell::CharacterManager>("CharacterManager")->GetCharacter(a[0]);
  if (!character) throw Error("no character {} is in the café", a[0]);
  // The story's characters leave their idle scenes, which would play over the clip.
  if (const Ref<quimbrell::CutsceneAI> idles = character->node->Get<quimbrell::CutsceneAI>()) idles->Stop();
  const std::string& name = a[1];
  // Idle is reached by ending whatever action is running, not by playing a clip of that name.
  if (name == "Idle") return character->StopAction();
  if (name == "ShortIdle") {
    // Ends the current action first, so that the short one starts from idle.
    character->StopAction();
    return character->PlayShortAction();
  }
  // The goal is relative to where the character stands: 2 further along x and 2 back along z.
  if (name == "Walk") return character->MoveTo(character->node->Position() + Vec3(2, 0, -2));
  if (name.starts_with("Sit")) {
    // A character that already sits keeps its seat. Otherwise it is seated on the spot, 0.45 above
    // its position and facing as before.
    if (!character->IsSitting()) {
      character->Sit(character->node->Position() + Vec3(0, 0.45f, 0), character->node->EulerAngles(), "Sit");
    }
    // Plain `Sit` stops at sitting down. A longer name that starts with Sit is then played as a
    // seated action, so it works on a standing character as well.
    if (name != "Sit") character->PlaySitAction(name);
    return;
  }
  character->PlayAction(name);
}

// Moves the café camera over the character, and holds it there while the character stays.
void ShowCharacter(Session& session, const Arguments& a) {
  const Ref<quimbrell::Character> character =
      RequireManager<quimbrell::CharacterManager>("CharacterManager")->GetCharacter(a[0]);
  if (!character) throw Error("no character {} is in the café", a[0]);
  const auto camera = Container::Current()->Resolve<quimbrell::IsometricCameraController>();
  camera->MoveTo(character->node->Position(), 0.3f);
  // Gives the move time to play before user interaction is set.
  session.RunFor(0.5);
  camera->SetUserInteraction(true);
}

// How many customers are on the map, walking or seated; N+ asks for at least N.
void ExpectCustomers(Session&, const Arguments& a) {
  const int count = RequireManager<quimbrell::CustomerManager>("CustomerManager")->GetCustomerCount();
  // The sign at the end alone chooses the kind of comparison. With 4 customers, `3+` passes and
  // `3` throws.
  const bool isAtLeast = a[0].ends_with('+');
  // stoi stops at the first character that is not a digit, so `3+` gives 3. Text that does not
  // start with a number makes it throw.
  const int wanted = std::stoi(a[0]);
  if (isAtLeast ? count < wanted : count != wanted)
    throw Error("{} customers are in the café, not {}", count, a[0]);
}

// Registration happens in the initialiser, and the attribute keeps the compiler quiet about a flag
// that nobody reads.
[[maybe_unused]] const bool added = AddCommands({
    {"expect-customers N[+]", "how many customers are in the café, walking or seated (N+: at least N)",
     ExpectCustomers},
    {"show-character NAME", "moves the café camera over the character", ShowCharacter},
    {"play-animation NAME ANIMATION", "a named animation of the character, to look at", PlayAnimation},
    {"expect-character NAME WHAT",
     "shown, hidden, sitting, walking, absent, or the name of its animator's state (Idle, Walk, Sit, "
     "OneTime…)",
     ExpectCharacter},
    {"tap-character NAME", "touches the character through the real picking; fails if something else takes it",
     TapCharacter},
});

}  // namespace

// The café's life for `world`: its characters, the customers among them and the coins on its tables.
std::string CafeLifeJson() {
  // Returns bare members without the outer braces, so the caller has to place them inside an
  // object of its own.
  const Ref<Node> manager = Find("CharacterManager");
  // The keys are the same as in a loaded café, so readers need no special case for other scenes.
  if (!manager) return R"("characters":[],"customers":0,"tableCoins":0)";
  std::string characters;
  for (const auto& character : manager->Get<quimbrell::CharacterManager>()->GetCharacters()) {
    const Vec3 at = character->node->Position();
    // The comma goes before each entry but the first, which is told by the string still being
    // empty. Doubled braces are fmt's way of writing a literal one.
    characters += fmt::format(R"({}{{"name":"{}","x":{:.2f},"z":{:.2f},"state":"{}","sitting":{}}})",
                              characters.empty() ? "" : ",", character->node->name, at.x, at.z,
                              character->CurrentState(), character->IsSitting());
  }
  // These two managers are optional, and each counts as 0 when its node is not there.
  const Ref<Node> customers = Find("CustomerManager");
  const Ref<Node> coins = Find("TableCoinManager");
  return fmt::format(R"("characters":[{}],"customers":{},"tableCoins":{})", characters,
                     customers ? customers->Get<quimbrell::CustomerManager>()->GetCustomerCount() : 0,
                     coins ? coins->Get<quimbrell::TableCoinManager>()->GetCoinsOnTable() : 0);
}

}  // namespace drive
