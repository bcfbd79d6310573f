/*
 * Drives one customer as a chain of coroutines and movement callbacks: claim a spot at its table,
 * walk or appear there, sit or stand until the table lets it go, then walk to an entrance and be
 * destroyed. The current stage is kept in _state, which also decides whether a cutscene removes
 * the customer. Sitting is a promise to the table: every OnSit must be answered by one OnStand,
 * and the sat flag remembers an open one so that OnDestroy can settle it.
 */
#include "characters/customers/CustomerAI.h"

#include "characters/character/Character.h"
#include "characters/customers/CustomerManager.h"
#include "characters/food/FoodManager.h"
#include "characters/seating/Table.h"
#include "core/config/GameConfigurationManager.h"
#include "engine/scene/Node.h"
#include "story/cutscenes/CutsceneManager.h"
#include "world/items/MapItemBase.h"
#include "world/locators/MapLocator.h"
#include "world/locators/MapLocatorGroupComponent.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {

ENGINE_COMPONENT(CustomerAI);

namespace {

// What a customer watches an item with, by the item's name.
std::string WatchingAnimation(const MapLocatorGroupComponent& spot) {
  const auto item = spot.node->GetInParent<MapItemBase>();
  // Without an item above the spot the name is empty and the customer falls through to clapping.
  const std::string name = item ? item->node->name : "";
  if (name == "Statue") return "WatchingDuck";
  if (name == "Picture02") return "DiningHall";
  return "Clap";
}

}  // namespace

// Must run before OnStart, which reads both values to choose between walking in and appearing in
// place.
void CustomerAI::Init(bool startSitting, engine::Ref<quimbrell::Table> table) {
  _startInAction = startSitting;
  Table = table;
}

void CustomerAI::OnStart() {
  CharacterAI::OnStart();
  // This is a copy of the entrances, so a later SetSpawnPoints on the manager does not reach a
  // customer that has already started.
  SpawnLocators = customerManager->GetSpawnPoints();
  if (_startInAction) return StartInAction();
  Work();
}

void CustomerAI::Work() {
  _state = State::Nothing;
  Run(FindAnAction());
}

// The parent is the node that SpawnCustomerGroup makes for the group, so a group of one has a
// single child and does not count as a group.
bool CustomerAI::IsInGroup() const {
  const auto parent = node->Parent();
  return parent && parent->ChildCount() > 1;
}

bool CustomerAI::FindItemTarget() {
  const auto spot = Table ? Table->GetSuitableLocator() : nullptr;
  if (!spot) return false;
  SetCurrentLocator(spot);
  return true;
}

// A walking customer keeps asking for a spot once a second until its table offers one.
engine::Routine CustomerAI::FindAnAction() {
  while (!FindItemTarget()) {
    engine::Log::Error(node->name + " has nothing to do!");
    _state = State::Waiting;
    co_await engine::Seconds(1);
    _state = State::Nothing;
  }
  MoveToItemAction();
}

// Unlike FindAnAction this does not retry: a customer meant to be in place from the start is
// removed when its table has no spot for it.
void CustomerAI::StartInAction() {
  if (FindItemTarget()) return DecideItemAction(false);
  engine::Log::Error(node->name + " has no suitable chair for StartInAction " +
                     (Table ? Table->node->name : ""));
  Remove();
}

void CustomerAI::MoveToItemAction() {
  _state = State::MovingATarget;
  const auto spot = GetCurrentLocator();
  const auto target = spot ? spot->GetMoveLocation() : std::nullopt;
  // A spot with no place to walk to is used straight away, from where the customer is.
  if (!target) return DecideItemAction(false);
  character->MoveTo(*target, [this](bool reached, engine::NavMeshPathStatus status) {
    if (character->LogEnabled) {
      engine::Log::Info(node->name + " finished moving to " + GetCurrentLocator()->node->name + " " +
                        (reached ? "True" : "False") + " " + engine::EnumName(status));
    }
    // Runs whether or not the target was reached; the outcome of the walk only goes to the log.
    DecideItemAction(true);
  });
}

// A spot that offers both a seat and a standing place is used as a seat. One that offers neither
// sends the customer out after a second.
void CustomerAI::DecideItemAction(bool walked) {
  const auto spot = GetCurrentLocator();
  if (spot && spot->HasSitLocator()) {
    Run(SitRoutine());
  } else if (spot && spot->HasStandLocator()) {
    Run(StandRoutine());
  } else {
    engine::Log::Error((spot ? spot->node->name : node->name) + " has no suitable locator.");
    _state = State::Waiting;
    Run(WaitThenLeave(1));
  }
}

engine::Routine CustomerAI::SitRoutine() {
  _state = State::ItemSitAction;
  const auto spot = GetCurrentLocator();
  const auto seat = spot->GetSitLocator();
  character->Sit(seat->node->Position(), seat->node->EulerAngles(), "Sit");
  // No dish is placed while spawning is paused. Otherwise a roll below the configured percentage
  // places one: with the default of 100 every roll passes, with 0 none does.
  if (!customerManager->IsPaused() &&
      engine::Random::Cosmetic().Range(0, 99) <
          configuration->GetIntConfiguration("Customer.PlaceDishPercentage", 100)) {
    if (const FoodInfo* food = foodManager->GetRandomUnlockedFood()) PutDish(*food);
  }
  Table->OnSit();
  // From here until the table is told otherwise, OnDestroy has to report the stand.
  sat = true;
  co_await engine::Until([this] { return !Table || Table->CanStand(); });
  // A table whose time is up still keeps its customers seated through a cutscene, unless it forces
  // them to stand. A table that is gone ends both waits.
  co_await engine::Until([this] {
    return !Table || !cutsceneManager || !cutsceneManager->IsAnyCutsceneRunning() || Table->IsForceStand();
  });
  // Each customer draws its own delay of up to a second, so a group does not rise as one.
  co_await engine::Seconds(engine::Random::Cosmetic().Range(0.f, 1.f));
  Stand();
  // Cleared before the table is told, so that OnDestroy cannot report the same stand twice.
  sat = false;
  if (Table) Table->OnStand();
  // Having left the sitting state, the customer is no longer spared by OnCutscene.
  _state = State::Waiting;
  co_await engine::Seconds(0.5);
  Exit();
}

// Never calls OnSit, so sat stays false and the table is told nothing when this customer goes. The
// table's time is first asked after 3 + 10 seconds, so a shorter stay is stretched to 13.
engine::Routine CustomerAI::StandRoutine() {
  _state = State::ItemStandAction;
  const auto spot = GetCurrentLocator();
  // A customer that starts in place has not walked, so it has to be put at the standing spot here.
  if (_startInAction) {
    if (const auto place = spot->GetItemStandLocator()) character->SetPosition(place->node->Position());
  }
  character->LookAt(spot->node->Position());
  const std::string watching = WatchingAnimation(*spot);
  co_await engine::Seconds(3);
  character->PlayAction(watching, 5.f);
  co_await engine::Seconds(10);
  character->PlayAction(watching, 5.f);
  co_await engine::Until([this] { return !Table || Table->CanStand(); });
  co_await engine::While([this] { return cutsceneManager && cutsceneManager->IsAnyCutsceneRunning(); });
  co_await engine::Seconds(engine::Random::Cosmetic().Range(0.f, 1.f));
  _state = State::Waiting;
  Exit();
}

engine::Routine CustomerAI::WaitThenLeave(float seconds) {
  co_await engine::Seconds(seconds);
  Exit();
}

void CustomerAI::Exit() {
  _state = State::Exiting;
  // The spot is given up before the walk out, not at its end, so others need not wait for this
  // customer to reach the entrance.
  RemoveCurrentLocator();
  if (SpawnLocators.empty()) return Remove();
  const auto entrance =
      SpawnLocators[engine::Random::Cosmetic().Range(0, static_cast<int>(SpawnLocators.size()))];
  const engine::Ref<engine::Node> at =
      entrance->node->ChildCount() > 0 ? entrance->node->Child(0) : entrance->node;
  character->StopAction();
  // The customer is removed however the walk ends, so a blocked path does not leave it on the map.
  character->MoveTo(at->Position(), [this](bool, engine::NavMeshPathStatus) { Remove(); });
}

void CustomerAI::Remove() { customerManager->DestroyCustomer(character); }

// Reacts to the end of a cutscene as well as to its start. Seated customers stay; those walking,
// standing, waiting or leaving are removed.
void CustomerAI::OnCutscene(const CutsceneSignal& signal) {
  if (_state != State::ItemSitAction) Remove();
}

// Seated customers go too; OnDestroy then reports their stand to the table.
void CustomerAI::OnSkinSelection(const SkinSelectionSignal& signal) { Remove(); }

void CustomerAI::OnDestroy() {
  // A seated customer that goes with its object still stands up, so that the table's count, reservation
  // and coin stay right.
  if (sat && Table) Table->OnStand();
  sat = false;
  CharacterAI::OnDestroy();
}

}  // namespace quimbrell
