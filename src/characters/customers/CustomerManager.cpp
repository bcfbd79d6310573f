/*
 * Fills the café with customers and keeps the count near a cap that grows with the active areas.
 * StartWorking seats a first batch and starts SpawnLoop, which sends in groups that walk to their
 * tables. Each spawn takes the smallest of several limits, picks a free group, reserves a table
 * and creates the characters; each CustomerAI then runs itself and comes back through
 * DestroyCustomer. The list of active customers is the shared truth: the count, the cap check and
 * the clean-up of groups and tables all rest on it.
 */
#include "characters/customers/CustomerManager.h"

#include <limits>

#include "app/device/DeviceQualityManager.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/customers/CustomerAI.h"
#include "characters/customers/CustomerGroup.h"
#include "characters/customers/TipBalloon.h"
#include "characters/seating/SeatingManager.h"
#include "characters/seating/Table.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "story/cutscenes/CutsceneManager.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapLocatorGroupComponent.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {

namespace {

constexpr int lowQualityCap = 6;
constexpr int cap = 12;
// Seconds between two looks at the clock, so a group can come up to this much later than its
// period says.
constexpr float checkPeriod = 5;
constexpr int entranceArea = 1;

float SceneTime() { return engine::Time::SinceSceneLoad(); }

}  // namespace

engine::Routine CustomerManager::InitializeManager() {
  RecomputeCap();
  signalBus->Subscribe<CutsceneSignal>(this, &CustomerManager::OnCutscene);
  signalBus->Subscribe<SkinSelectionSignal>(this, &CustomerManager::OnSkinSelection);
  // A change of the active scene stops spawning, but only once the work has started, and without
  // restarting a pause already in force.
  engine::Scenes::ActiveChanged().Subscribe(subscriptions, [this](const std::string&, const std::string&) {
    if (_started && !_paused) Pause();
  });
  SetManagerReady();
  co_return;
}

void CustomerManager::Dispose() {
  subscriptions.Renew();
  if (signalBus) {
    signalBus->Unsubscribe<CutsceneSignal>(this);
    signalBus->Unsubscribe<SkinSelectionSignal>(this);
  }
}

// Once when initialised and again at the start, when the areas have completed.
void CustomerManager::RecomputeCap() {
  const int activeAreaNo = seating ? seating->ActiveAreaNo() : 1;
  const int most = deviceQuality && deviceQuality->IsLowQuality() ? lowQualityCap : cap;
  // One and a half customers an area, rounded down: 1 area gives 1, 3 areas give 4, and 8 areas
  // reach the cap of 12. On a low quality device 4 areas already reach the cap of 6.
  _maxCustomer = static_cast<int>(std::min(activeAreaNo * 1.5f, static_cast<float>(most)));
}

// The tightest limit wins: with a cap of 6, 4 customers present, seats for 4 and a largest free
// group of 3, the answer is 2. Forced spawns can take the count over the cap, and the result is
// then negative, so callers must test for less than 1 rather than for 0.
int CustomerManager::CalculateCustomerLimit(int additionalLimit, bool useSoftLimit) const {
  const int soft = useSoftLimit ? _maxCustomer - GetCustomerCount() : std::numeric_limits<int>::max();
  const int seats = seating ? seating->GetMaxSuitableChairCountForGroups() : 0;
  return std::min({soft, seats, groups->GetMaxAvailableCustomerGroup(), additionalLimit});
}

void CustomerManager::StartWorking() {
  if (locatorLoader)
    _spawnPoints = locatorLoader->GetLocatorGroupList(entranceArea, LocatorGroupTypes::AISpawnLocators);
  RecomputeCap();
  // The first batch is about a third to two thirds of the cap: 3 to 7 customers for a cap of 12,
  // and none for a cap of 1.
  int budget =
      static_cast<int>(static_cast<float>(_maxCustomer) * engine::Random::Cosmetic().Range(0.33f, 0.66f));
  while (budget > 0) {
    const int limit = CalculateCustomerLimit(budget, true);
    if (limit < 1) break;
    const int size = limit == 1 ? 1 : engine::Random::Cosmetic().Range(1, limit);  // 1 to limit − 1
    CustomerGroup* group = groups->GetAvailabeRandomGroupFor(size);
    if (!group) break;  // no group fits the size drawn: the filling ends here
    SpawnCustomerGroup(*group, true);
    // Lowered even when the group found no table, so that a failed spawn also brings the loop
    // nearer its end.
    budget -= static_cast<int>(group->Customers.size());
  }
  Run(SpawnLoop());
  // The first group to walk in counts its period from here.
  _lastSpawnTime = SceneTime();
  _started = true;
}

float CustomerManager::SpawnPeriod() {
  if (_spawnPeriodValid) return _spawnPeriod;
  // The more free places, the shorter the longest wait: 5 free places give 5 to 20 seconds, a full
  // café 5 to 30. With 12 free the upper end is 6, just above the lower; a cap of 13 or more could
  // turn the range round.
  _spawnPeriod = engine::Random::Cosmetic().Range(
      5.f, 30.f - 2.f * static_cast<float>(_maxCustomer - GetCustomerCount()));
  return _spawnPeriod;
}

engine::Routine CustomerManager::SpawnLoop() {
  while (true) {
    // The loop goes on running during a pause and merely skips its checks, so Resume has nothing
    // to restart.
    if (!_paused && SceneTime() > _lastSpawnTime + SpawnPeriod()) {
      const int limit = CalculateCustomerLimit(std::numeric_limits<int>::max(), true);
      // No group may fit the seats left (the smallest free ones are on the map): the check is skipped, and
      // the next one tries again without waiting a new period.
      CustomerGroup* group = limit > 0 ? groups->GetAvailabeRandomGroupFor(limit) : nullptr;
      if (group) {
        SpawnCustomerGroup(*group, false);
        _lastSpawnTime = SceneTime();
        _spawnPeriodValid = true;
      }
    }
    co_await engine::Seconds(checkPeriod);
  }
}

float CustomerManager::GenerateSitDuration() const { return engine::Random::Cosmetic().Range(40.f, 80.f); }

// Nothing is created before a table is found, so a failed call leaves the groups' counts and the
// customer list as they were.
void CustomerManager::SpawnCustomerGroup(CustomerGroup& group, bool sitting) {
  const engine::Ref<Table> table = seating->GetSuitableTableFor(static_cast<int>(group.Customers.size()));
  if (!table) {
    engine::Log::Warning("CustomerManager found no table for group " + std::to_string(group.Id));
    return;
  }
  // One stay of 40 to 80 seconds is drawn for the table, so the whole group shares it.
  table->SetValues(&group, GenerateSitDuration());
  // This node ties the group together: IsInGroup counts its children, and DestroyCustomer destroys
  // it with the last customer.
  const engine::Ref<engine::Node> parent = engine::Node::Create("CustomerGroup" + std::to_string(group.Id));
  for (const int id : group.Customers) SpawnCustomer(id, sitting, table, parent);
  engine::Log::Info("CustomerManager spawned " + group.Name + " customer for table " + table->node->name);
}

engine::Ref<Character> CustomerManager::SpawnCustomer(int characterPanelId, bool sitting,
                                                      engine::Ref<Table> table,
                                                      engine::Ref<engine::Node> parent) {
  const CharacterInfo& info = characterInfos->GetCharacterById(std::to_string(characterPanelId));
  // The running index only goes up, which keeps names apart when the same character comes again;
  // DestroyCustomer removes characters by name.
  const engine::Ref<Character> character =
      characterManager->CreateCharacter(info.TemplateName + std::to_string(_index), info.TemplateName);
  // Leaving here keeps a character that could not be made out of the list and out of the groups'
  // counts.
  if (!character) return nullptr;
  if (parent) character->node->SetParent(parent, engine::Node::KeepWorldPose);
  if (!_spawnPoints.empty()) {
    const auto entrance =
        _spawnPoints[engine::Random::Cosmetic().Range(0, static_cast<int>(_spawnPoints.size()))];
    const engine::Ref<engine::Node> at =
        entrance->node->ChildCount() > 0 ? entrance->node->Child(0) : entrance->node;
    character->SetPosition(at->Position(), at->EulerAngles());
  }
  _activeCustomers.push_back(character);
  ++_index;
  // The table has to be handed over before the customer's OnStart, which looks for a spot at it.
  if (const auto ai = character->node->Get<CustomerAI>()) ai->Init(sitting, table);
  // DestroyCustomer counts down with the character's own CharacterPanelId. It has to equal this
  // id, or the group would stay busy.
  groups->OnCustomerSpawned(characterPanelId);
  return character;
}

// Passes over the cap but not over seats or free groups. It can leave more customers than the cap
// allows, and SpawnLoop then adds none until enough have gone.
void CustomerManager::ForceSpawnCustomerGroup(bool sitting) {
  const int limit = CalculateCustomerLimit(std::numeric_limits<int>::max(), false);
  CustomerGroup* group = limit > 0 ? groups->GetAvailabeRandomGroupFor(limit) : nullptr;
  if (!group) {
    engine::Log::Info("Cannot force spawn customer limit is zero.");
    return;
  }
  SpawnCustomerGroup(*group, sitting);
}

void CustomerManager::DestroyCustomer(engine::Ref<Character> character) {
  // A customer can be told twice in one frame to go (a cutscene that completes at once signals twice).
  const auto found = std::ranges::find(_activeCustomers, character);
  if (!character || found == _activeCustomers.end()) return;
  // Erased first, so that a repeated call stops at the check above and the searches below see only
  // the customers who remain.
  _activeCustomers.erase(found);
  groups->OnCustomerDestroyed(character->CharacterPanelId);
  const engine::Ref<engine::Node> parent = character->node->Parent();
  const auto ai = character->node->Get<CustomerAI>();
  // Read before the character is destroyed, because the table is still needed at the end.
  const engine::Ref<Table> table = ai ? ai->GetTable() : nullptr;
  // Its seat and dish spot are free at once, though the character goes at the end of the frame: whoever is
  // seated there in the meantime, as a cutscene's instant sit does, holds the seat.
  if (ai) ai->RemoveCurrentLocator();
  characterManager->DestroyCharacter(character->node->name);
  // The group's object goes with its last customer. Customers go at the end of the frame, so one removed
  // earlier in the same frame still counts as a child: the customers still here decide.
  if (parent && std::ranges::none_of(_activeCustomers, [&](const engine::Ref<Character>& other) {
        return other && other->node->Parent() == parent;
      })) {
    parent->Destroy();
  }
  // A group that goes before anyone sat, or that only stood, would keep its table for ever.
  if (table && table->SittingCustomerCount == 0 &&
      std::ranges::none_of(_activeCustomers, [&](const engine::Ref<Character>& other) {
        const auto otherAi = other ? other->node->Get<CustomerAI>() : nullptr;
        return otherAi && otherAi->GetTable() == table;
      })) {
    table->ReleaseReservation();
  }
}

// A pause is a flag and not a count: a single Resume ends it, however many calls to Pause came
// before.
void CustomerManager::Pause() {
  engine::Log::Info("CustomerManager Pause.");
  _spawnPeriodValid = false;
  // The wait is counted from the pause, not from Resume. After a pause at 100 and a resume at 140,
  // a period of 30 has already passed and a group may come at the next check.
  _lastSpawnTime = SceneTime();
  _paused = true;
}

void CustomerManager::Resume() {
  engine::Log::Info("CustomerManager Resume.");
  _paused = false;
  _spawnPeriodValid = false;
}

void CustomerManager::OnCutscene(const CutsceneSignal& signal) { signal.IsStarted ? Pause() : Resume(); }

void CustomerManager::OnSkinSelection(const SkinSelectionSignal& signal) {
  // During a cutscene the cutscene's own signals govern the pause, so leaving the selection must
  // not resume spawning.
  if (signal.IsCutscenePlaying) return;
  signal.IsInSelectionMode ? Pause() : Resume();
}

engine::Ref<Character> CustomerManager::GetRandomCustomer() const {
  if (_activeCustomers.empty()) return nullptr;
  return _activeCustomers[engine::Random::Cosmetic().Range(0, static_cast<int>(_activeCustomers.size()))];
}

// One customer is drawn and no other is tried: if that one is not seated at a table, no balloon is
// shown.
void CustomerManager::OfferTipLevel(int tipState) {
  const auto customer = GetRandomCustomer();
  const auto ai = customer ? customer->node->Get<CustomerAI>() : nullptr;
  if (!ai || !ai->GetTable() || ai->GetState() != CustomerAI::State::ItemSitAction) {
    engine::Log::Error("Cannot find customer for tip level.");
    return;
  }
  // Holds the table until TipBalloon::Open lifts it again.
  ai->GetTable()->SetForceSit(true);
  if (const auto balloon = customer->GetTipBalloon()) balloon->Show(tipState);
}

void CustomerManager::DebugDestroyAllCustomers() {
  engine::Log::Warning("This command may corrupt inner states of seating system.");
  // Works on a copy, since DestroyCustomer erases from the list itself.
  const auto all = _activeCustomers;
  for (auto customer = all.rbegin(); customer != all.rend(); ++customer) DestroyCustomer(*customer);
}

}  // namespace quimbrell
